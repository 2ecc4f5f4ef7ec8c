// Whole files, common headers and byte ranges through the exported entries, against the simulated
// controller in both codings: the request sequences, the data, the sizes, the refusals.
#include <cstring>

#include "file_test_support.h"

namespace lx36test {
namespace {

// Runs the read entries against a simulated controller, once per coding, and compares the data
// delivered as well as the requests sent. A test puts files on the simulated drives, sets the
// chunk size through CPU limit 12 where it matters, and calls an entry. The log then shows a size
// query (0203), a lock, one 0206 per chunk and an unlock; calls without a buffer stop after the
// query. The log accumulates, so a test that checks a second sequence clears it first.
INSTANTIATE_TEST_SUITE_P(Telk, TelkFiles, ::testing::Values("Telk", "BinaryTelk"));

// Command and subcommand in the form Sequence gives them, held as one-element vectors so that Join
// can splice them between other pieces.
const std::vector<std::string> kLock = {"0808/0001"};
const std::vector<std::string> kUnlock = {"0808/0000"};

// 1000 bytes at 300 a request go as 300, 300, 300 and 100, hence four 0206. Type code 1 decides
// the extension, so main.xyz finds MAIN.TPG.
TEST_P(TelkFiles, FileReadLocksReadsInChunksAndUnlocks) {
  const std::vector<uint8_t> data = Pattern(1000);
  Drive(1).Put("MAIN.TPG", data);
  FixtureCpuSetLimit(12, 300);
  StatusInitialize(h.unit, 0);
  std::vector<uint8_t> buffer(1000);
  int32_t size = 0;
  ASSERT_RC(0, FileRead(h.unit, 1, "main.xyz", 1, &size, buffer.data()));
  EXPECT_EQ(1000, size);
  EXPECT_EQ(data, buffer);
  EXPECT_EQ(Join({{"0203"}, kLock, Repeat("0206", 4), kUnlock}), Sequence(sim));
  EXPECT_FALSE(File(1, "MAIN.TPG")->locked);
  EXPECT_EQ(100, h.Status().progressPercent);
}

// A null buffer leaves nothing to move, so neither a lock nor a read is sent and the chunk of 0
// does no harm.
TEST_P(TelkFiles, FileReadWithoutBufferAsksTheSizeOnlyWhateverTheChunk) {
  Drive(0).Put("DATA.BIN", Pattern(77));
  FixtureCpuSetLimit(12, 0);
  int32_t size = 0;
  ASSERT_RC(0, FileRead(h.unit, 0, "DATA.BIN", 10, &size, nullptr));
  EXPECT_EQ(77, size);
  EXPECT_EQ(std::vector<std::string>{"0203"}, Sequence(sim));
  // Data to move with a chunk of 0: refused before anything is sent.
  uint8_t buffer[77];
  sim.ClearLog();
  EXPECT_RC(ErrSizeInvalid, FileRead(h.unit, 0, "DATA.BIN", 10, &size, buffer));
  EXPECT_TRUE(sim.log().empty());
}

// The size starts at -1 and the buffer at 0xA5 to tell a stored 0 from a size left alone, and to
// show that no byte was written.
TEST_P(TelkFiles, FileReadOfAnEmptyFileLocksAndUnlocksOnly) {
  Drive(0).Put("EMPTY.BIN", {});
  uint8_t buffer[1] = {0xA5};
  int32_t size = -1;
  ASSERT_RC(0, FileRead(h.unit, 0, "EMPTY.BIN", 10, &size, buffer));
  EXPECT_EQ(0, size);
  EXPECT_EQ(0xA5, buffer[0]);
  EXPECT_EQ(Join({{"0203"}, kLock, kUnlock}), Sequence(sim));
}

// Drive 2 is accepted but holds no MAIN, so that refusal comes from the controller and the size
// keeps its -1. Drive 5 with type 4 is wrong twice: the type error wins, which fixes the order of
// the two checks.
TEST_P(TelkFiles, ReadRefusals) {
  Drive(0).Put("MAIN.TPG", Pattern(10));
  int32_t size = -1;
  uint8_t buffer[16];
  EXPECT_RC(EndCodeBase + 0x4022, FileRead(h.unit, 2, "MAIN", 1, &size, buffer));
  EXPECT_EQ(-1, size);
  EXPECT_RC(ErrDriveInvalid, FileRead(h.unit, 5, "MAIN", 1, &size, buffer));
  EXPECT_RC(ErrFileTypeInvalid, FileRead(h.unit, 5, "MAIN", 4, &size, buffer));
  EXPECT_RC(ErrFileNameInvalid, FileRead(h.unit, 0, "TOOLONGNAME", 1, &size, buffer));
  // Type codes are 16-bit: 0x10001 is code 1.
  EXPECT_RC(0, FileRead(h.unit, 0, "MAIN", 0x10001, &size, buffer));
  EXPECT_EQ(10, size);
}

// An error in the middle of a read must still release the lock. The 0xEE fill shows that not even
// the nine bytes that did arrive are copied out.
TEST_P(TelkFiles, ReadResponseShorterThanAskedStoresNothingOfItAndStillUnlocks) {
  Drive(0).Put("MAIN.TPG", Pattern(10));
  // A controller that answers the read with one byte fewer than asked.
  struct Short {
    lx36sim::Controller& sim;
    bool binary;
    std::vector<uint8_t> Answer(const uint8_t* request, size_t length) {
      std::vector<uint8_t> answer = sim.Answer(request, length);
      // The request just answered is the last one in the log, so the simulator has to answer
      // first. One data byte is one byte in the binary coding but two characters in the other.
      if (sim.log().back().command == 0x0206) answer.resize(answer.size() - (binary ? 1 : 2));
      return answer;
    }
  } shortReads{sim, binary};
  h.UseSimulator(shortReads);
  std::vector<uint8_t> buffer(10, 0xEE);
  int32_t size = 0;
  EXPECT_RC(ErrResponseShort, FileRead(h.unit, 0, "MAIN", 1, &size, buffer.data()));
  EXPECT_EQ(std::vector<uint8_t>(10, 0xEE), buffer);
  EXPECT_EQ(Join({{"0203"}, kLock, {"0206"}, kUnlock}), Sequence(sim));
  EXPECT_FALSE(File(0, "MAIN.TPG")->locked);
}

// The entry takes no type code and puts its own extension on the name, so fault.log opens
// FAULT.TFD.
TEST_P(TelkFiles, BreakdownHistoryReadsTheFaultFileOfADriveOtherThanZero) {
  Drive(1).Put("FAULT.TFD", Pattern(40));
  std::vector<uint8_t> buffer(40);
  int32_t size = 0;
  EXPECT_RC(ErrDriveInvalid, BreakdownHistoryRead(h.unit, 0, "FAULT", &size, buffer.data()));
  EXPECT_RC(ErrDriveInvalid, BreakdownHistoryRead(h.unit, 5, "FAULT", &size, buffer.data()));
  EXPECT_TRUE(sim.log().empty());
  ASSERT_RC(0, BreakdownHistoryRead(h.unit, 1, "fault.log", &size, buffer.data()));
  EXPECT_EQ(40, size);
  EXPECT_EQ(Pattern(40), buffer);
}

// 64 bytes at 50 a request are read as 50 and 14, hence two 0206.
TEST_P(TelkFiles, CommonHeaderReadReportsAndReadsSixtyFourBytes) {
  Drive(0).Put("MAIN.TPG", Pattern(100));
  Drive(0).Put("TINY.TPG", Pattern(10));
  FixtureCpuSetLimit(12, 50);
  std::vector<uint8_t> buffer(64);
  int32_t size = 0;
  ASSERT_RC(0, CommonHeaderRead(h.unit, 0, "MAIN", 1, &size, buffer.data()));
  EXPECT_EQ(64, size);
  EXPECT_EQ(Pattern(64), buffer);
  EXPECT_EQ(Join({{"0203"}, kLock, Repeat("0206", 2), kUnlock}), Sequence(sim));
  // A shorter file: 64 reported, the whole header asked for, the controller's refusal returned.
  size = 0;
  EXPECT_RC(EndCodeBase + lx36sim::kEndFileRangeInvalid,
            CommonHeaderRead(h.unit, 0, "TINY", 1, &size, buffer.data()));
  EXPECT_EQ(64, size);
  EXPECT_FALSE(File(0, "TINY.TPG")->locked);
  sim.ClearLog();
  // Without a buffer the range is not asked for, so the short file gives no error.
  EXPECT_RC(0, CommonHeaderRead(h.unit, 0, "TINY", 1, &size, nullptr));
  EXPECT_EQ(std::vector<std::string>{"0203"}, Sequence(sim));
}

// The range ends exactly at the end of the file, the last position allowed. 200 bytes at 64 a
// request are 64, 64, 64 and 8.
TEST_P(TelkFiles, FilePartsReadWithinTheFile) {
  const std::vector<uint8_t> data = Pattern(500);
  Drive(0).Put("DATA.BIN", data);
  FixtureCpuSetLimit(12, 64);
  std::vector<uint8_t> buffer(200);
  int32_t got = 0;
  ASSERT_RC(0, FilePartsRead(h.unit, 0, "DATA.BIN", 10, 300, 200, &got, buffer.data()));
  EXPECT_EQ(200, got);
  EXPECT_EQ(std::vector<uint8_t>(data.begin() + 300, data.end()), buffer);
  EXPECT_EQ(Join({{"0203"}, kLock, Repeat("0206", 4), kUnlock}), Sequence(sim));
}

TEST_P(TelkFiles, FilePartsReadRefusals) {
  Drive(0).Put("DATA.BIN", Pattern(100));
  uint8_t buffer[200];
  // The request count tells where a check sits: 0 is before sending, 1 is after the size query.
  // From offset 40 of 100 bytes, 60 remain: a length of 60 passes with query, lock, read and
  // unlock, while 61 fails yet still reports the 60. Without a buffer the result is what remains,
  // not the length asked.
  const struct {
    int32_t offset;
    int32_t length;
    bool withBuffer;
    uint32_t result;
    int32_t resultSize;  // -1: not written
    int requests;
  } cases[] = {
      {0, 0, true, ErrSizeInvalid, -1, 0},
      {0, 0, false, 0, 100, 1},
      {-1, 10, true, ErrOffsetInvalid, -1, 0},
      {100, 1, true, ErrOffsetInvalid, -1, 1},
      {40, 10, false, 0, 60, 1},
      {40, 61, true, ErrSizeInvalid, 60, 1},
      {40, 60, true, 0, 60, 4},
  };
  for (const auto& c : cases) {
    // Packs the case into one number: 40061 is offset 40 with length 61.
    SCOPED_TRACE(c.offset * 1000 + c.length);
    sim.ClearLog();
    int32_t got = -1;
    EXPECT_RC(c.result, FilePartsRead(h.unit, 0, "DATA.BIN", 10, c.offset, c.length, &got,
                                      c.withBuffer ? buffer : nullptr));
    EXPECT_EQ(c.resultSize, got);
    EXPECT_EQ(c.requests, static_cast<int>(sim.log().size()));
  }
}

}  // namespace
}  // namespace lx36test
