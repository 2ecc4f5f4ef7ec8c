// The six batch builders: the bytes they send, what they decode, and what they refuse before
// sending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/result_name.h"
#include "frame_unit.h"

namespace lx36test {
namespace {

using Values = std::vector<uint16_t>;

// Checks the six batch builders, three for the ASCII coding and three for the binary one, against
// canned answers. A test queues an answer in a FrameUnit, calls a builder with a device name and a
// count, then compares the request sent and the values decoded. Value buffers are filled with
// 0xEEEE, so an element written past the count, or written at all after an error, shows up. Cases
// shared by several builders go through RunBuilder; the last tests cover what is refused before
// anything is sent.
TEST(AsciiBatch, WordReadSendsFieldAndCountAndDecodesEitherCase) {
  FrameUnit f;
  f.AnswerAscii(0, "1234abcd00FF");
  Values values(4, 0xEEEE);
  EXPECT_RC(0, f.unit.CmdBatchReadWord(CString("D*100"), 3, values.data()));
  EXPECT_EQ(
      "50001FFF03FF000018001004010000"
      "D*000100"
      "0003",
      f.SentText(0));
  EXPECT_EQ(Values({0x1234, 0xABCD, 0x00FF, 0xEEEE}), values);
}

// Bit access differs from word access in the subcommand, 0001 instead of 0000, and the answer has
// one character per point instead of four.
TEST(AsciiBatch, BitReadDecodesOneCharacterPerPoint) {
  FrameUnit f;
  f.AnswerAscii(0, "1011");
  Values values(5, 0xEEEE);
  EXPECT_RC(0, f.unit.CmdBatchReadBit(CString("M*16"), 4, values.data()));
  EXPECT_EQ(
      "50001FFF03FF000018001004010001"
      "M*000016"
      "0004",
      f.SentText(0));
  EXPECT_EQ(Values({1, 0, 1, 1, 0xEEEE}), values);
}

// The length field 0020 counts the characters after it: 24 for timer, command, subcommand, device
// and count, plus 4 for each of the two words.
TEST(AsciiBatch, WordWriteSendsTheWordsInOrder) {
  FrameUnit f;
  f.AnswerAscii(0);
  const Values values = {0x1234, 0xABCD};
  EXPECT_RC(0, f.unit.CmdBatchWriteWord(CString("W*10"), 2, values.data()));
  EXPECT_EQ(
      "50001FFF03FF000020001014010000"
      "W*000010"
      "0002"
      "1234"
      "ABCD",
      f.SentText(0));
}

TEST(BinaryBatch, WordReadSendsFieldAndCountAndDecodesLittleEndian) {
  FrameUnit f;
  f.AnswerBinary(0, {0x34, 0x12, 0xCD, 0xAB});
  Values values(3, 0xEEEE);
  EXPECT_RC(0, f.unit.BinCmdBatchReadWord(CString("D*100"), 2, values.data()));
  // The length 0x0C covers the 12 bytes after it: timer, command, subcommand and count at 2 each,
  // and the device at 4. The device number goes low byte first with its code behind it, the
  // reverse of the ASCII order.
  const std::vector<uint8_t> expected = {0x50,           0x00, 0x1F,         0xFF, 0xFF,         0x03, 0x00,
                                         /*len*/ 0x0C,   0x00,
                                         /*timer*/ 0x10, 0x00, /*cmd*/ 0x01, 0x04, /*sub*/ 0x00, 0x00,
                                         /*D100*/ 0x64,  0x00, 0x00,         0xA8, /*n*/ 0x02,   0x00};
  EXPECT_EQ(expected, f.Sent(0));
  EXPECT_EQ(Values({0x1234, 0xABCD, 0xEEEE}), values);
}

// 0x10 holds points 1 and 0, and 0x01 holds 0 and 1. Three points still take two bytes, and the
// low half of the second is padding: it is 1 here to prove that it is not stored as a fourth
// value.
TEST(BinaryBatch, BitReadTakesTwoPointsPerByteHighHalfFirst) {
  FrameUnit f;
  f.AnswerBinary(0, {0x10, 0x01});
  f.AnswerBinary(0, {0x10, 0x01});
  Values four(4, 0xEEEE);
  EXPECT_RC(0, f.unit.BinCmdBatchReadBit(CString("X*1F"), 4, four.data()));
  EXPECT_EQ(Values({1, 0, 0, 1}), four);
  Values three(4, 0xEEEE);
  EXPECT_RC(0, f.unit.BinCmdBatchReadBit(CString("X*1F"), 3, three.data()));
  EXPECT_EQ(Values({1, 0, 0, 0xEEEE}), three);
  const std::vector<uint8_t> sent = f.Sent(1);
  // Skipping 13 bytes drops the 7-byte header, the length, the timer and the command, so the
  // comparison starts at the subcommand. The number of an X device is read as hexadecimal, so 1F
  // goes out as 0x1F.
  EXPECT_EQ(std::vector<uint8_t>({/*sub*/ 0x01, 0x00, /*X1F*/ 0x1F, 0x00, 0x00, 0x9C, /*n*/ 0x03, 0x00}),
            std::vector<uint8_t>(sent.begin() + 13, sent.end()));
}

TEST(BinaryBatch, WordWriteSendsTheWordsInOrder) {
  FrameUnit f;
  f.AnswerBinary(0);
  const Values values = {0x1234, 0xABCD};
  EXPECT_RC(0, f.unit.BinCmdBatchWriteWord(CString("W*10"), 2, values.data()));
  // The number of a W device is hexadecimal too: W*10 is sent as 0x10, whereas D*100 above is
  // decimal and becomes 0x64. The length is 12 plus 4 bytes of data.
  const std::vector<uint8_t> expected = {
      0x50,           0x00, 0x1F,         0xFF, 0xFF,         0x03, 0x00, /*len*/ 0x10, 0x00,
      /*timer*/ 0x10, 0x00, /*cmd*/ 0x01, 0x14, /*sub*/ 0x00, 0x00,
      /*W10*/ 0x10,   0x00, 0x00,         0xB4, /*n*/ 0x02,   0x00, 0x34, 0x12,         0xCD, 0xAB};
  EXPECT_EQ(expected, f.Sent(0));
}

// The six builders, for the cases that hold for several of them.
enum class Builder {
  kAsciiReadWord,
  kAsciiReadBit,
  kAsciiWrite,
  kBinaryReadWord,
  kBinaryReadBit,
  kBinaryWrite
};

// The switch has no default, so a compiler that checks enum switches can point out a builder added
// later and not handled here. The final return serves values outside the enum.
uint32_t RunBuilder(FrameUnit& f, Builder builder, const char* pointName, uint16_t n, uint16_t* values) {
  const CString name(pointName);
  switch (builder) {
    case Builder::kAsciiReadWord:
      return f.unit.CmdBatchReadWord(name, n, values);
    case Builder::kAsciiReadBit:
      return f.unit.CmdBatchReadBit(name, n, values);
    case Builder::kAsciiWrite:
      return f.unit.CmdBatchWriteWord(name, n, values);
    case Builder::kBinaryReadWord:
      return f.unit.BinCmdBatchReadWord(name, n, values);
    case Builder::kBinaryReadBit:
      return f.unit.BinCmdBatchReadBit(name, n, values);
    case Builder::kBinaryWrite:
      return f.unit.BinCmdBatchWriteWord(name, n, values);
  }
  return 0;
}

// Relies on the order of the enum: the binary builders must stay together at its end, and a new
// ASCII builder has to go before kBinaryReadWord.
bool IsBinary(Builder builder) { return builder >= Builder::kBinaryReadWord; }

// Takes the four read builders as parameter. The writes are left out of the instantiation because
// they decode no values.
class EveryRead : public ::testing::TestWithParam<Builder> {};

// The answer carries data beside the end code, and that data must not be decoded. The end code
// comes back in the low half of the result, under 0x0106.
TEST_P(EveryRead, NothingIsWrittenWhenTheExchangeFails) {
  FrameUnit f;
  if (IsBinary(GetParam())) {
    f.AnswerBinary(0xC051, {0x34, 0x12});
  } else {
    f.AnswerAscii(0xC051, "1111");
  }
  Values values(2, 0xEEEE);
  EXPECT_RC(0x0106C051, RunBuilder(f, GetParam(), "D*0", 2, values.data()));
  EXPECT_EQ(Values(2, 0xEEEE), values);
}

// The data there would be the request's own bytes, left in the buffer.
TEST_P(EveryRead, AResponseThatDoesNotCoverTheAskedPointsIsShort) {
  // Three points are asked so that one byte is too little for each read: binary bits need 2 bytes
  // and binary words 6, ASCII bits need 3 characters and ASCII words 12. With two points, a single
  // byte would satisfy the binary bit read.
  FrameUnit f;
  if (IsBinary(GetParam())) {
    f.AnswerBinary(0, {0x11});
  } else {
    f.AnswerAscii(0, "1");
  }
  Values values(3, 0xEEEE);
  EXPECT_RC(ErrResponseShort, RunBuilder(f, GetParam(), "D*0", 3, values.data()));
  EXPECT_EQ(Values(3, 0xEEEE), values);
}

// A count of 0 is not refused: the request still goes out once, and an answer without data is
// enough.
TEST_P(EveryRead, ZeroPointsExchangeAndWriteNothing) {
  FrameUnit f;
  if (IsBinary(GetParam())) {
    f.AnswerBinary(0);
  } else {
    f.AnswerAscii(0);
  }
  uint16_t value = 0xEEEE;
  EXPECT_RC(0, RunBuilder(f, GetParam(), "D*0", 0, &value));
  EXPECT_EQ(1, f.SentCount());
  EXPECT_EQ(0xEEEE, value);
}

TEST(BatchRefusals, AUnitWithoutFrameBufferSendsNothing) {
  FrameUnit f;
  // Closing the unit takes its frame buffer away, so each builder has to notice that before it
  // composes a request.
  f.unit.Close();
  for (const Builder builder : {Builder::kAsciiReadWord, Builder::kAsciiReadBit, Builder::kAsciiWrite,
                                Builder::kBinaryReadWord, Builder::kBinaryReadBit, Builder::kBinaryWrite}) {
    uint16_t value = 0xEEEE;
    EXPECT_RC(ErrNotOpen, RunBuilder(f, builder, "D*0", 1, &value)) << static_cast<int>(builder);
    EXPECT_EQ(0xEEEE, value);
  }
  EXPECT_EQ(0, f.SentCount());
}

INSTANTIATE_TEST_SUITE_P(Batch, EveryRead,
                         ::testing::Values(Builder::kAsciiReadWord, Builder::kAsciiReadBit,
                                           Builder::kBinaryReadWord, Builder::kBinaryReadBit));

// The answer has the right length for one word, so it is the G that causes the refusal. It shares
// the code of a short response, and the valid digits before it are not stored.
TEST(AsciiBatch, ResponseDigitsThatAreNotHexadecimalAreRefused) {
  FrameUnit f;
  f.AnswerAscii(0, "12G4");
  uint16_t value = 0xEEEE;
  EXPECT_RC(ErrResponseShort, f.unit.CmdBatchReadWord(CString("D*0"), 1, &value));
  EXPECT_EQ(0xEEEE, value);
}

// A device address that the field cannot carry never goes out.
TEST(BatchRefusals, DeviceAddressesAreCheckedBeforeSending) {
  // The ASCII field has six digits, so a seven-digit number does not fit. The binary field has
  // three bytes, and 16777216 is one more than they hold. The receive count of 0 shows that no
  // answer is waited for either.
  FrameUnit f;
  uint16_t values[2] = {1, 2};
  EXPECT_RC(ErrDeviceInvalid, f.unit.CmdBatchReadWord(CString("D*1234567"), 1, values));
  EXPECT_RC(ErrDeviceInvalid, f.unit.CmdBatchReadBit(CString("M*1234567"), 1, values));
  EXPECT_RC(ErrDeviceInvalid, f.unit.CmdBatchWriteWord(CString("D*1234567"), 1, values));
  EXPECT_RC(ErrDeviceInvalid, f.unit.BinCmdBatchReadWord(CString("ER10"), 1, values));
  EXPECT_RC(ErrDeviceInvalid, f.unit.BinCmdBatchReadBit(CString("D*16777216"), 1, values));
  EXPECT_RC(ErrDeviceInvalid, f.unit.BinCmdBatchWriteWord(CString("D*"), 1, values));
  EXPECT_EQ(0, f.SentCount());
  EXPECT_EQ(0, FixturePortCallCount(f.port, "DataReceive"));
}

// The largest runs one request carries with the 2176-byte buffer and the 2040 bytes received,
// and what changes with the buffer the port module really left.
TEST(BatchRefusals, PointCountsMustFitTheBufferAndTheRoom) {
  using B = Builder;
  // Reads are bounded by the answer, whose header is 22 characters or 11 bytes. Of 2040 bytes
  // received, 2018 characters remain, which is 504 words or 2018 bits, or 2029 binary bytes, which
  // is 1014 words or 4058 bits. A smaller buffer takes over as the bound: (1000 - 22) / 4 gives
  // 244. A larger one changes nothing for reads.
  struct Case {
    uint32_t bufferSize;
    Builder builder;
    // For writes the request must fit the buffer: 42 characters or 21 bytes go ahead of the data.
    // (2176 - 42) / 4 gives 533 and (2176 - 21) / 2 gives 1077, both rounded down; with 8192 bytes
    // the ASCII write reaches 2037.
    uint16_t largest;
  } cases[] = {
      {2176, B::kAsciiReadWord, 504}, {2176, B::kAsciiWrite, 533},    {2176, B::kBinaryReadWord, 1014},
      {2176, B::kBinaryWrite, 1077},  {2176, B::kAsciiReadBit, 2018}, {2176, B::kBinaryReadBit, 4058},
      {1000, B::kAsciiReadWord, 244}, {1000, B::kAsciiWrite, 239},    {1000, B::kBinaryReadWord, 494},
      {1000, B::kBinaryWrite, 489},   {8192, B::kAsciiWrite, 2037},   {8192, B::kAsciiReadWord, 504},
  };
  // Has to hold the largest count tried, 4059 for the binary bit read.
  Values values(5000, 0);
  for (const Case& c : cases) {
    // Each limit is tried from both sides: the largest count must go through, and one more must be
    // refused.
    for (const uint16_t n : {c.largest, static_cast<uint16_t>(c.largest + 1)}) {
      SCOPED_TRACE(testing::Message()
                   << "buffer " << c.bufferSize << " builder " << static_cast<int>(c.builder) << " n " << n);
      // A new unit for each count, since the buffer size is set on construction and the sent count
      // must start at 0.
      FrameUnit f(c.bufferSize);
      if (IsBinary(c.builder)) {
        // The answer fills all 2040 bytes, so a read within the limit cannot fail for lack of
        // data.
        f.AnswerBinary(0, std::vector<uint8_t>(2040 - 11, 0));
      } else {
        f.AnswerAscii(0, std::string(2040 - 22, '0'));
      }
      const bool fits = n == c.largest;
      EXPECT_RC(fits ? 0 : ErrSizeInvalid, RunBuilder(f, c.builder, "M*0", n, values.data()));
      EXPECT_EQ(fits ? 1 : 0, f.SentCount());
    }
  }
}

}  // namespace
}  // namespace lx36test
