// The request header in both codings and the exchange: end codes, cancel, short and
// over-reported responses, and the room offered for the response.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures/result_name.h"
#include "frame/frame_capacity.h"
#include "frame_unit.h"

namespace lx36test {
namespace {

// Drives the header builders and the frame exchange, in ASCII and binary, against a scripted port.
// A header goes to the start of the unit's sendBuffer, request data follows it, and the exchange
// sends the stated length and receives the answer over the same buffer, so request bytes are lost
// once it returns. A port failure ends the exchange at once; otherwise the claimed count is
// checked before the end code is read, and the cancel flag matters only after a clean end code.
// The cases also cover the capacity checks that keep request and response within the buffer.
TEST(FrameHeader, AsciiHeaderCarriesTheUnitsNumbersAndLeavesTheRestAlone) {
  FrameUnit f;
  ASSERT_EQ(0u, f.opened);
  std::memset(f.unit.sendBuffer, '#', 40);
  // The length 24 appears as hexadecimal 0018 and counts what follows its own field: 12 characters
  // of timer, command and subcommand plus 12 of data. With the 18 before it the frame is 42 long,
  // the length the ASCII exchanges pass.
  f.unit.FrameHeaderMake(24, "0401", "0000");
  EXPECT_EQ("50001FFF03FF000018001004010000##########",
            std::string(reinterpret_cast<char*>(f.unit.sendBuffer), 40));
}

TEST(FrameHeader, BinaryHeaderIsLittleEndian) {
  FrameUnit f;
  std::memset(f.unit.sendBuffer, 0xEE, 16);
  // Here 12 is 6 bytes of timer, command and subcommand plus 6 of data; with the 9 bytes before
  // them the frame is 21 long.
  f.unit.BinFrameHeaderMake(12, 0x0401, 0x0000);
  const std::vector<uint8_t> expected = {
      0x50,         0x00,         /*net*/ 0x1F, /*pc*/ 0xFF,    /*io*/ 0xFF,
      0x03,
      /*st*/ 0x00,  /*len*/ 0x0C, 0x00,         /*timer*/ 0x10, 0x00,
      /*cmd*/ 0x01, 0x04,         /*sub*/ 0x00, 0x00,           /*untouched*/ 0xEE};
  EXPECT_EQ(expected, std::vector<uint8_t>(f.unit.sendBuffer, f.unit.sendBuffer + 16));
}

TEST(FrameHeader, AUnitWithoutFrameBufferIsNotWritten) {
  FrameUnit f;
  f.unit.Close();
  f.unit.FrameHeaderMake(24, "0401", "0000");
  f.unit.BinFrameHeaderMake(12, 0x0401, 0);
  EXPECT_EQ(nullptr, f.unit.sendBuffer);
}

// A non-zero end code wins over a pending cancel; a clean answer after a cancel is ErrCanceled.
TEST(FrameExchange, AsciiEndCodes) {
  struct Case {
    const char* endCode;
    int32_t cancel;
    uint32_t expected;
  } cases[] = {
      {"0000", 0, 0},           {"4A5B", 0, 0x01064A5B},  {"4a5b", 0, 0x01064A5B},
      {"0000", 1, ErrCanceled}, {"4A5B", 1, 0x01064A5B},  {"0000", 2, 0},
      {"00G0", 0, EndCodeBase}, {"000 ", 1, EndCodeBase}, {" 4A5", 0, 0x010604A5},
  };
  for (const Case& c : cases) {
    FrameUnit f;
    f.unit.Link().CancelSet(c.cancel);
    f.Queue(std::string("D00000FF03FF000004") + c.endCode);
    f.unit.FrameHeaderMake(24, "0401", "0000");
    EXPECT_RC(c.expected, f.unit.FrameExchange(42)) << c.endCode << " cancel " << c.cancel;
    EXPECT_EQ(22, f.unit.receivedLength);
  }
}

TEST(FrameExchange, BinaryEndCodes) {
  struct Case {
    uint16_t endCode;
    int32_t cancel;
    uint32_t expected;
  } cases[] = {
      {0, 0, 0}, {0x4A5B, 0, 0x01064A5B}, {0, 1, ErrCanceled}, {0x4A5B, 1, 0x01064A5B}, {0, 2, 0},
  };
  for (const Case& c : cases) {
    FrameUnit f;
    f.unit.Link().CancelSet(c.cancel);
    f.AnswerBinary(c.endCode);
    EXPECT_RC(c.expected, f.unit.BinFrameExchange(21)) << c.endCode;
  }
}

TEST(FrameExchange, SendsTheWholeFrameAndReceivesOverIt) {
  FrameUnit f;
  f.unit.FrameHeaderMake(24, "0401", "0000");
  // The ASCII header is 30 characters, so the data starts at 30 and ends at 42.
  std::memcpy(f.unit.sendBuffer + 30, "D*0001000003", 12);
  f.AnswerAscii(0, "ABCD");
  EXPECT_RC(0, f.unit.FrameExchange(42));
  EXPECT_EQ("50001FFF03FF000018001004010000D*0001000003", f.SentText(0));
  // Response data begins at 22, right after the end code, in the buffer that held the request.
  EXPECT_EQ(0, std::memcmp(f.unit.sendBuffer + 22, "ABCD", 4));
  EXPECT_EQ(26, f.unit.receivedLength);
  EXPECT_EQ(2040, f.OfferedRoom());
}

TEST(FrameExchange, ResponsesShorterThanTheEndCodeAreRefused) {
  FrameUnit f;
  f.Queue(std::string("D00000FF03FF000004000"));  // 21 characters: the end code is cut
  // Ten bytes hold only the first half of the end code; a binary response needs 9 bytes and the 2
  // of its end code.
  f.Queue(std::vector<uint8_t>{0xD0, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00, 0x02, 0x00, 0x00});
  f.AnswerBinary(0);
  EXPECT_RC(ErrResponseShort, f.unit.FrameExchange(42));
  EXPECT_EQ(21, f.unit.receivedLength);
  EXPECT_RC(ErrResponseShort, f.unit.BinFrameExchange(21));
  // The third answer is clean, which shows that a refused response does not spoil the next
  // exchange.
  EXPECT_RC(0, f.unit.BinFrameExchange(21));
}

TEST(FrameExchange, AnExactlyMinimalAsciiResponseIsClean) {
  FrameUnit f;
  f.Queue(std::string("D00000FF03FF0000040000"));
  EXPECT_RC(0, f.unit.FrameExchange(42));
}

TEST(FrameExchange, PortCodesPassUnchanged) {
  FrameUnit f;
  FixturePortFailNext(f.port, "DataSend", 0x01805001);
  EXPECT_RC(0x01805001, f.unit.FrameExchange(42));
  // A failed send must end the exchange there, since no answer can be expected.
  EXPECT_EQ(0, FixturePortCallCount(f.port, "DataReceive"));
  FixturePortFailNext(f.port, "DataReceive", 0x01805002);
  EXPECT_RC(0x01805002, f.unit.BinFrameExchange(21));
  EXPECT_EQ(0, f.unit.receivedLength);
}

// A port module that claims more than the room it was offered has written who knows what.
TEST(FrameExchange, AnOverReportedCountIsRefusedAndNothingCountsAsReceived) {
  FrameUnit f;
  f.AnswerAscii(0, "1234");
  FixturePortOverstateNext(f.port, 2040);
  EXPECT_RC(ErrSizeInvalid, f.unit.FrameExchange(42));
  EXPECT_EQ(0, f.unit.receivedLength);
  // With the received length at 0, code that checks coverage before reading cannot take leftover
  // buffer bytes for a response.
  EXPECT_RC(ErrResponseShort, lx36::ResponseCoverCheck(f.unit, 22));
}

TEST(FrameExchange, ANegativeCountIsAShortResponseInBothCodings) {
  FrameUnit f;
  f.AnswerAscii(0, "1234");
  // The count must be compared as a signed number: read as unsigned it would look huge and be
  // reported as ErrSizeInvalid.
  FixturePortOverstateNext(f.port, -100);
  EXPECT_RC(ErrResponseShort, f.unit.FrameExchange(42));
  EXPECT_EQ(0, f.unit.receivedLength);
  f.AnswerBinary(0);
  FixturePortOverstateNext(f.port, -100);
  EXPECT_RC(ErrResponseShort, f.unit.BinFrameExchange(21));
  EXPECT_EQ(0, f.unit.receivedLength);
}

// The offer is the smaller of the buffer size and 2040: 1024 for the small buffer, still 2040 for
// the one of 8192.
TEST(FrameExchange, TheRoomOfferedNeverExceedsTheFrameBuffer) {
  FrameUnit small(1024);
  ASSERT_EQ(1024u, small.unit.bufferSize);
  small.AnswerBinary(0);
  EXPECT_RC(0, small.unit.BinFrameExchange(21));
  EXPECT_EQ(1024, small.OfferedRoom());
  FrameUnit large(8192);
  large.AnswerBinary(0);
  EXPECT_RC(0, large.unit.BinFrameExchange(21));
  EXPECT_EQ(2040, large.OfferedRoom());
}

TEST(FrameExchange, NothingIsSentWithoutABufferOrBeyondIt) {
  FrameUnit f;
  // One more than the default buffer of 2176 holds.
  EXPECT_RC(ErrSizeInvalid, f.unit.FrameExchange(2177));
  EXPECT_RC(ErrSizeInvalid, f.unit.BinFrameExchange(-1));
  f.unit.Close();
  EXPECT_RC(ErrNotOpen, f.unit.FrameExchange(42));
  EXPECT_RC(ErrNotOpen, f.unit.BinFrameExchange(21));
  EXPECT_EQ(0, f.SentCount());
}

TEST(FrameCapacity, RequestAndResponseMustFitTheBufferAndTheRoom) {
  FrameUnit f(1000);
  EXPECT_RC(0, lx36::FrameRoomCheck(f.unit, 1000, 1000));
  EXPECT_RC(ErrSizeInvalid, lx36::FrameRoomCheck(f.unit, 1001, 22));
  EXPECT_RC(ErrSizeInvalid, lx36::FrameRoomCheck(f.unit, 42, 1001));
  FrameUnit large(200000);
  // The buffer of 200000 is far from the limit here, so the 16-bit length field decides: it counts
  // what follows the first 9 bytes, hence 65535 + 9 at most.
  EXPECT_RC(0, lx36::FrameRoomCheck(large.unit, 65535 + 9, 2040));
  // A larger buffer does not raise the response limit of 2040.
  EXPECT_RC(ErrSizeInvalid, lx36::FrameRoomCheck(large.unit, 42, 2041));
  // The data-length field of a header cannot describe a longer request.
  EXPECT_RC(ErrSizeInvalid, lx36::FrameRoomCheck(large.unit, 65535 + 10, 22));
  large.unit.Close();
  EXPECT_RC(ErrNotOpen, lx36::FrameRoomCheck(large.unit, 42, 22));
}

}  // namespace
}  // namespace lx36test
