// The file command slots of this area against frames written out by hand, in both codings: the
// drive block with and without a keyword, each request's fields, and what a response gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/result_name.h"
#include "frame_unit.h"

namespace lx36test {
namespace {

// Twelve characters and a terminating zero. Field copies exactly the twelve, and adding the array
// to a std::string stops at the zero, so both codings get the same field.
const char kMain[] = "MAIN    TPG ";  // name field of MAIN.TPG

// The requests of a unit opened on network 0x1F (see frame_unit.h).
std::string A(uint16_t command, uint16_t subcommand, const std::string& data) {
  // The shared helper builds the frame for another network number, which stands in characters 4
  // and 5.
  return AsciiRequest(command, subcommand, data).replace(4, 2, "1F");
}
std::vector<uint8_t> B(uint16_t command, uint16_t subcommand, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> frame = BinaryRequest(command, subcommand, data);
  // The same network number in binary: four leading characters are two bytes here, so it is byte
  // 2.
  frame[2] = 0x1F;
  return frame;
}

// Reads twelve bytes without looking for a terminator, so the argument must hold at least that
// many.
std::vector<uint8_t> Field(const char* field) { return {field, field + 12}; }
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

TEST(FileCommandFrames, DriveBlockWithoutAndWithKeyword) {
  FrameUnit a;
  BinaryFrameUnit b;
  uint16_t fileNo = 0;
  uint32_t size = 0;
  // A fresh unit: six '0' and "00" in ASCII, four zero bytes in binary, whatever the drive.
  a.AnswerAscii(0x4022);
  b.AnswerBinary(0x4022);
  // The refusal is enough here, since the test looks at the request and not at what the search
  // gives back.
  EXPECT_RC(EndCodeBase + 0x4022, a.unit.CmdFileSearch(3, kMain, &fileNo, &size));
  EXPECT_RC(EndCodeBase + 0x4022, b.unit.CmdFileSearch(3, kMain, &fileNo, &size));
  EXPECT_EQ(A(0x0203, 0,
              std::string("000000"
                          "00"
                          "0003") +
                  kMain),
            a.SentText(0));
  // Four keyword bytes, then drive 3 as a word with the low byte first.
  EXPECT_EQ(B(0x0203, 0, Cat({{0x00, 0x00, 0x00, 0x00, 0x03, 0x00}, Field(kMain)})), b.Sent(0));
  // Two digits travel left-aligned in ASCII, and as the last keyword byte in binary.
  ASSERT_RC(0, a.unit.KeywordSetting(4, 1, "12"));
  // Setting a keyword sends nothing itself: the next search is still the second frame of each
  // unit.
  ASSERT_RC(0, b.unit.KeywordSetting(4, 1, "12"));
  a.AnswerAscii(0x4022);
  b.AnswerBinary(0x4022);
  a.unit.CmdFileSearch(1, kMain, &fileNo, &size);
  b.unit.CmdFileSearch(1, kMain, &fileNo, &size);
  EXPECT_EQ(A(0x0203, 0,
              std::string("120000"
                          "01"
                          "0001") +
                  kMain),
            a.SentText(1));
  // The two codings order the block differently. ASCII has the keyword digits and then the marker
  // 01, binary has the marker first and then the three keyword bytes.
  EXPECT_EQ(B(0x0203, 0, Cat({{0x01, 0x00, 0x00, 0x12, 0x01, 0x00}, Field(kMain)})), b.Sent(1));
  // Six digits: pairs last first, as packed decimal.
  ASSERT_RC(0, b.unit.KeywordSetting(4, 4, "123456"));
  b.AnswerBinary(0x4022);
  b.unit.CmdFileSearch(4, kMain, &fileNo, &size);
  // "123456" splits into 12, 34 and 56 and is sent as 56 34 12 after the marker.
  EXPECT_EQ(B(0x0203, 0, Cat({{0x01, 0x56, 0x34, 0x12, 0x04, 0x00}, Field(kMain)})), b.Sent(2));
}

TEST(FileCommandFrames, SearchGivesNumberAndSizeOnlyOnSuccess) {
  FrameUnit a;
  BinaryFrameUnit b;
  a.AnswerAscii(0,
                "0005"
                "00012345");
  b.AnswerBinary(0, {0x05, 0x00, 0x45, 0x23, 0x01, 0x00});
  uint16_t fileNo = 0;
  uint32_t size = 0;
  ASSERT_RC(0, a.unit.CmdFileSearch(0, kMain, &fileNo, &size));
  EXPECT_EQ(5, fileNo);
  EXPECT_EQ(0x12345u, size);
  // Cleared again so that the binary unit has to deliver both values itself.
  fileNo = 0;
  size = 0;
  ASSERT_RC(0, b.unit.CmdFileSearch(0, kMain, &fileNo, &size));
  EXPECT_EQ(5, fileNo);
  EXPECT_EQ(0x12345u, size);
  // Refused, or too short for the size: nothing written.
  a.AnswerAscii(0x4A5B,
                "0007"
                "00000001");
  // The number is complete here but the size has one byte of four. The response is refused as a
  // whole, so the number is not handed out either.
  b.AnswerBinary(0, {0x07, 0x00, 0x01});
  fileNo = 9;
  size = 9;
  EXPECT_RC(EndCodeBase + 0x4A5B, a.unit.CmdFileSearch(0, kMain, &fileNo, &size));
  EXPECT_RC(ErrResponseShort, b.unit.CmdFileSearch(0, kMain, &fileNo, &size));
  // The refused ASCII answer did carry 7 and 1, yet both variables keep their 9.
  EXPECT_EQ(9, fileNo);
  EXPECT_EQ(9u, size);
}

TEST(FileCommandFrames, LockHasNoDriveBlock) {
  FrameUnit a;
  BinaryFrameUnit b;
  // The keyword is set on the very drive that is locked, to show that it does not appear in the
  // lock request.
  ASSERT_RC(0, a.unit.KeywordSetting(4, 3, "999999"));
  for (int32_t mode : {1, 0}) {
    a.AnswerAscii(0);
    b.AnswerBinary(0);
    EXPECT_RC(0, a.unit.CmdFileLock(mode, 3, kMain, 0x0105));
    EXPECT_RC(0, b.unit.CmdFileLock(mode, 3, kMain, 0x0105));
  }
  for (int i = 0; i < 2; ++i) {
    // Mode 1 was sent first, so frame 0 carries subcommand 1 and frame 1 carries subcommand 0.
    const auto sub = static_cast<uint16_t>(1 - i);
    EXPECT_EQ(A(0x0808, sub,
                std::string("0000"
                            "0003"
                            "0105") +
                    kMain),
              a.SentText(i));
    EXPECT_EQ(B(0x0808, sub, Cat({{0x00, 0x00, 0x03, 0x00, 0x05, 0x01}, Field(kMain)})), b.Sent(i));
  }
  // No operation locks with another mode: it is refused before anything goes out.
  EXPECT_RC(ErrModeInvalid, a.unit.CmdFileLock(2, 3, kMain, 1));
  // Still the two frames from the loop above.
  EXPECT_EQ(2, a.SentCount());
}

TEST(FileCommandFrames, CreateBlanksTheCallersAttributeAndSendsTheWholeSize) {
  FrameUnit a;
  BinaryFrameUnit b;
  // The caller's own field gets the blank too, not only the request.
  char markedA[] = "MAIN    TPG*";
  char markedB[] = "MAIN    TPG*";
  a.AnswerAscii(0, "0011");
  b.AnswerBinary(0, {0x11, 0x00});
  uint16_t fileNo = 0;
  ASSERT_RC(0, a.unit.CmdFileCreate(2, 0x00012345, markedA, &fileNo));
  EXPECT_EQ(0x11, fileNo);
  ASSERT_RC(0, b.unit.CmdFileCreate(2, 0x00012345, markedB, &fileNo));
  EXPECT_STREQ(kMain, markedA);
  EXPECT_STREQ(kMain, markedB);
  EXPECT_EQ(A(0x1202, 0,
              std::string("000000"
                          "00"
                          "0002"
                          "0000"
                          "0000") +
                  kMain +
                  "00012345"
                  "0000"),
            a.SentText(0));
  EXPECT_EQ(74u, a.SentText(0).size());
  EXPECT_EQ(B(0x1202, 0,
              Cat({{0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0, 0, 0, 0},
                   Field(kMain),
                   {0x45, 0x23, 0x01, 0x00, 0x00, 0x00}})),
            b.Sent(0));
}

// A whole answer that a cancel turned into ErrCanceled writes no output, in either coding.
TEST(FileCommandFrames, SearchAndCreateWriteNothingWhenCanceled) {
  FrameUnit a;
  BinaryFrameUnit b;
  char field[] = "MAIN    TPG ";
  a.unit.Link().CancelSet(1);
  b.unit.Link().CancelSet(1);
  uint16_t fileNo = 7;
  uint32_t size = 9;
  a.AnswerAscii(0, "001100000040");
  EXPECT_RC(ErrCanceled, a.unit.CmdFileSearch(1, kMain, &fileNo, &size));
  b.AnswerBinary(0, {0x11, 0x00, 0x40, 0x00, 0x00, 0x00});
  EXPECT_RC(ErrCanceled, b.unit.CmdFileSearch(1, kMain, &fileNo, &size));
  a.AnswerAscii(0, "0011");
  EXPECT_RC(ErrCanceled, a.unit.CmdFileCreate(1, 64, field, &fileNo));
  b.AnswerBinary(0, {0x11, 0x00});
  EXPECT_RC(ErrCanceled, b.unit.CmdFileCreate(1, 64, field, &fileNo));
  EXPECT_EQ(7, fileNo);
  EXPECT_EQ(9u, size);
}

TEST(FileCommandFrames, ReadAndWriteCarryOffsetCountAndData) {
  FrameUnit a;
  BinaryFrameUnit b;
  uint8_t got[3] = {};
  // Two hex digits per byte, and small letters are accepted as well as capitals.
  a.AnswerAscii(0, "0A0bFF");
  ASSERT_RC(0, a.unit.CmdFileRead(1, kMain, 2, 0x00010000, 3, got));
  EXPECT_EQ(A(0x0206, 0,
              std::string("000000"
                          "00"
                          "0001"
                          "0002") +
                  kMain +
                  "00010000"
                  "0003"),
            a.SentText(0));
  EXPECT_EQ(0x0A, got[0]);
  EXPECT_EQ(0x0B, got[1]);
  EXPECT_EQ(0xFF, got[2]);
  b.AnswerBinary(0, {7, 8, 9});
  ASSERT_RC(0, b.unit.CmdFileRead(1, kMain, 2, 0x00010000, 3, got));
  // Offset 0x00010000 is sent as 00 00 01 00, followed by the count 3 as 03 00.
  EXPECT_EQ(B(0x0206, 0, Cat({{0, 0, 0, 0, 1, 0, 2, 0}, Field(kMain), {0x00, 0x00, 0x01, 0x00, 0x03, 0x00}})),
            b.Sent(0));
  EXPECT_EQ(9, got[2]);

  // A write of 3 bytes: 76 characters with data length 58, 44 bytes with data length 35.
  const uint8_t data[3] = {0x01, 0xAB, 0xFF};
  a.AnswerAscii(0);
  b.AnswerBinary(0);
  ASSERT_RC(0, a.unit.CmdFileWrite(1, kMain, 2, 0x10, 3, data));
  ASSERT_RC(0, b.unit.CmdFileWrite(1, kMain, 2, 0x10, 3, data));
  EXPECT_EQ(A(0x1203, 0,
              std::string("000000"
                          "00"
                          "0001"
                          "0002") +
                  kMain +
                  "00000010"
                  "0003"
                  "01ABFF"),
            a.SentText(1));
  EXPECT_EQ(76u, a.SentText(1).size());
  // The data length stands in characters 14 to 17 and counts what follows it: 76 - 18 is 58, or
  // 003A.
  EXPECT_EQ("003A", a.SentText(1).substr(14, 4));
  const std::vector<uint8_t> binaryWrite = b.Sent(1);
  EXPECT_EQ(
      B(0x1203, 0, Cat({{0, 0, 0, 0, 1, 0, 2, 0}, Field(kMain), {0x10, 0, 0, 0, 3, 0, 0x01, 0xAB, 0xFF}})),
      binaryWrite);
  EXPECT_EQ(44u, binaryWrite.size());
  // Low byte of the length word at bytes 7 and 8. It counts from byte 9 on: 44 - 9 is 35.
  EXPECT_EQ(35, binaryWrite[7]);
}

TEST(FileCommandFrames, CopyCarriesBothEnds) {
  FrameUnit a;
  BinaryFrameUnit b;
  // The keyword belongs to drive 2, the target. The source block for drive 0 must stay without
  // one, which shows that each end looks up its own drive.
  ASSERT_RC(0, a.unit.KeywordSetting(4, 2, "42"));
  ASSERT_RC(0, b.unit.KeywordSetting(4, 2, "42"));
  const char other[] = "COPY    TPG ";
  a.AnswerAscii(0);
  b.AnswerBinary(0);
  ASSERT_RC(0, a.unit.CmdFileCopy(0, 1, kMain, 0x100, 2, 7, other, 0x100, 0x40));
  ASSERT_RC(0, b.unit.CmdFileCopy(0, 1, kMain, 0x100, 2, 7, other, 0x100, 0x40));
  const std::string ascii = a.SentText(0);
  // Source drive, number, name and offset come first, then the count 0x40. The target follows in
  // the same order with its own drive block, and its offset ends the frame.
  EXPECT_EQ(A(0x1206, 0,
              std::string("000000"
                          "00"
                          "0000"
                          "0001") +
                  kMain +
                  "00000100"
                  "0040"
                  "0001" +
                  "420000"
                  "01"
                  "0002"
                  "0007" +
                  other + "00000100"),
            ascii);
  EXPECT_EQ(110u, ascii.size());
  EXPECT_EQ(B(0x1206, 0,
              Cat({{0, 0, 0, 0, 0, 0, 1, 0},
                   Field(kMain),
                   {0x00, 0x01, 0, 0, 0x40, 0, 1, 0},
                   {0x01, 0x00, 0x00, 0x42, 0x02, 0x00, 0x07, 0x00},
                   Field(other),
                   {0x00, 0x01, 0, 0}})),
            b.Sent(0));
  // 9 bytes up to and including the length, then 58 that it counts.
  EXPECT_EQ(67u, b.Sent(0).size());
}

}  // namespace
}  // namespace lx36test
