// Program files, the typed files and DriveArrange through the exported entries against the
// simulated controller in both codings: the sizes from the header chain, whole and step-range
// reads and writes, their refusals, and the parameter, comment and initial value files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_log_support.h"
#include "lx36sim/program_file.h"

namespace lx36test {
namespace {

// Index that FixtureCpuSetLimit takes to cap the bytes of one read request; kWriteChunk does the
// same for writes. Step ranges round the cap down to a multiple of 4, so no step is split between
// two requests.
constexpr int32_t kReadChunk = 12;
constexpr int32_t kWriteChunk = 13;
constexpr uint32_t kP = 0x70;  // 0x40 + 0x20 + 0x10: where the step count lies

// The requests that open an operation on an existing program: the search, the lock, then four
// reads. The first three reads fetch 2-byte header lengths, each giving the offset of the next,
// and the fourth fetches the 4-byte step count at kP.
const std::vector<std::string> kHeaderChain = {"0203", "0808/0001", "0206", "0206", "0206", "0206"};

// Takes the first list by value, so kHeaderChain itself stays unchanged when a test appends its
// own tail.
std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// Adds a known program file on drive 0 to the logging fixture. GoogleTest builds a new fixture for
// each test, so a test may overwrite MAIN.TPG or add files without affecting the next one.
class Program : public TelkFilesLog {
 protected:
  Program() {
    // A 0x40, 0x20, 0x10 header chain, 100 steps, 1000 bytes.
    Drive(0).Put("MAIN.TPG", lx36sim::ProgramFileBytes(lx36sim::ProgramLayout{}));
  }
  // The reference points into the simulated file, so it shows later writes; copy it to keep an
  // earlier state. The file must exist, because the result of Find is not checked.
  const std::vector<uint8_t>& Bytes(const char* name) { return Drive(0).Find(name)->data; }
  // The range must lie inside the file: from + n is turned into an iterator without a bounds
  // check.
  std::vector<uint8_t> Slice(const char* name, size_t from, size_t n) {
    const std::vector<uint8_t>& bytes = Bytes(name);
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + n)};
  }
  // The byte counts of the read (0206) or write (1203) requests received, in order.
  std::vector<uint32_t> DataCounts(uint16_t command) {
    // Reads the log without clearing it. Call it before Requests, which empties the log, or there
    // is nothing left to count.
    std::vector<uint32_t> counts;
    for (const lx36sim::RequestRecord& r : sim.log()) {
      if (r.command != command) continue;
      if (binary) {
        // The binary frame holds the count as two bytes, low byte first; the ASCII frame holds it
        // as four hex digits.
        counts.push_back(static_cast<uint32_t>(r.raw.at(39) | r.raw.at(40) << 8));
      } else {
        counts.push_back(static_cast<uint32_t>(
            std::stoul(std::string(r.raw.begin() + 66, r.raw.begin() + 70), nullptr, 16)));
      }
    }
    return counts;
  }
};
// The Telk instantiation of TelkFiles does not carry over to a derived suite, so this one needs
// its own to run in both codings.
INSTANTIATE_TEST_SUITE_P(Telk, Program, ::testing::Values("Telk", "BinaryTelk"));

TEST_P(Program, SizesComeFromTheHeaderChain) {
  StatusInitialize(h.unit, 0);
  uint32_t size = 0;
  ASSERT_RC(0, ProgramSizeRead(h.unit, 0, "main.xyz", &size));
  // 100 steps of 4 bytes. The name was given as "main.xyz", so this also shows that case and the
  // given extension do not matter when MAIN.TPG is looked up.
  EXPECT_EQ(400u, size);
  EXPECT_EQ((std::vector<uint32_t>{2, 2, 2, 4}), DataCounts(0x0206));
  EXPECT_EQ(Then(kHeaderChain, {"0808/0000"}), Requests());
  EXPECT_EQ(100, h.Status().progressPercent);
  ASSERT_RC(0, ProgramRunSizeRead(h.unit, 0, "MAIN", &size));
  // The 112 is kP, and the 404 is the 4-byte step count plus 400 bytes of steps. The 484 bytes
  // left behind the program make 121 steps.
  EXPECT_EQ(121u, size);  // (1000 - 404 - 112) / 4
  EXPECT_FALSE(AnyLocked(0));
}

TEST_P(Program, RunSizeOfAFileShorterThanItsProgramIsNegativeTruncatedTowardZero) {
  std::vector<uint8_t> bytes = lx36sim::ProgramFileBytes(lx36sim::ProgramLayout{0x40, 0x20, 0x10, 100, 0});
  // With no trailing area the file is 516 bytes; cutting 6 leaves 510, and 510 - 404 - 112 = -6.
  // Division truncates to -1 where rounding down would give -2, and the unsigned result carries it
  // as 0xFFFFFFFF.
  bytes.resize(bytes.size() - 6);
  Drive(0).Put("SHORT.TPG", bytes);
  uint32_t size = 0;
  ASSERT_RC(0, ProgramRunSizeRead(h.unit, 0, "SHORT", &size));
  EXPECT_EQ(-1, static_cast<int32_t>(size));  // -6 / 4
}

TEST_P(Program, WholeReadIsTheFileWithoutItsTrailingArea) {
  uint32_t size = 0;
  ASSERT_RC(0, ProgramRead(h.unit, 0, "MAIN", &size, nullptr, 0, -1));
  // 112 header bytes, 4 for the step count and 400 of steps; the 484 trailing bytes are left out.
  // With a null buffer the call stops after the header chain and only reports this size.
  EXPECT_EQ(516u, size);
  EXPECT_EQ(Then(kHeaderChain, {"0808/0000"}), Requests());
  FixtureCpuSetLimit(kReadChunk, 200);
  StatusInitialize(h.unit, 0);
  std::vector<uint8_t> buffer(516);
  ASSERT_RC(0, ProgramRead(h.unit, 0, "MAIN", &size, buffer.data(), 0, -1));
  EXPECT_EQ(516u, size);
  EXPECT_EQ(Slice("MAIN.TPG", 0, 516), buffer);
  // Requests emptied the log after the size query, so these counts belong to the second call
  // alone: the chain, then 516 bytes in pieces of at most 200.
  EXPECT_EQ((std::vector<uint32_t>{2, 2, 2, 4, 200, 200, 116}), DataCounts(0x0206));
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(Program, RangeReadFromAStepToTheEnd) {
  std::vector<uint8_t> buffer(360, 0xEE);
  uint32_t size = 0;
  ASSERT_RC(0, ProgramRead(h.unit, 0, "MAIN", &size, buffer.data(), 10, -1));
  EXPECT_EQ(360u, size);
  // Steps count from 0 and start after the 4-byte step count, so step 10 lies at kP + 4 + 40. The
  // 90 steps from there to the end make 360 bytes.
  EXPECT_EQ(Slice("MAIN.TPG", kP + 44, 360), buffer);
  EXPECT_EQ(Then(kHeaderChain, {"0206", "0808/0000"}), Requests());
}

TEST_P(Program, RangeReadInWholeStepsOfTheReadChunk) {
  Drive(0).Put("BIG.TPG", lx36sim::ProgramFileBytes(lx36sim::ProgramLayout{0x40, 0x20, 0x10, 300, 0}));
  // 482 is deliberately not a multiple of 4: each request may carry 480 bytes, so 250 steps (1000
  // bytes) go as 480, 480 and 40.
  FixtureCpuSetLimit(kReadChunk, 482);
  std::vector<uint8_t> buffer(1000);
  uint32_t size = 0;
  ASSERT_RC(0, ProgramRead(h.unit, 0, "BIG", &size, buffer.data(), 5, 250));
  EXPECT_EQ(1000u, size);
  EXPECT_EQ((std::vector<uint32_t>{2, 2, 2, 4, 480, 480, 40}), DataCounts(0x0206));
  EXPECT_EQ(Slice("BIG.TPG", kP + 4 + 20, 1000), buffer);
}

TEST_P(Program, RangeSizeQueryStoresTheBytesOfTheSteps) {
  uint32_t size = 0;
  ASSERT_RC(0, ProgramRead(h.unit, 0, "MAIN", &size, nullptr, 10, 5));
  EXPECT_EQ(20u, size);
  EXPECT_EQ(Then(kHeaderChain, {"0808/0000"}), Requests());
}

TEST_P(Program, RangesOutsideTheProgramAreRefusedAfterTheChainWithTheFileUnlocked) {
  std::vector<uint8_t> buffer(64);
  // A marker value: the refused reads must leave the caller's size untouched, which is checked at
  // the end.
  uint32_t size = 7;
  // Valid steps are 0 to 99, so a start of 100 is a step error. Below, a start of 95 is valid but
  // 95 + 6 = 101 passes the end, which is a size error instead.
  EXPECT_RC(ErrStepInvalid, ProgramRead(h.unit, 0, "MAIN", &size, buffer.data(), 100, 1));
  EXPECT_EQ(Then(kHeaderChain, {"0808/0000"}), Requests());
  EXPECT_RC(ErrSizeInvalid, ProgramRead(h.unit, 0, "MAIN", &size, buffer.data(), 95, 6));
  EXPECT_EQ(Then(kHeaderChain, {"0808/0000"}), Requests());
  EXPECT_RC(ErrStepInvalid, ProgramWrite(h.unit, 0, "MAIN", 4, buffer.data(), 100, 1, 0));
  EXPECT_EQ(Then(kHeaderChain, {"0808/0000"}), Requests());
  EXPECT_EQ(7u, size);
  EXPECT_FALSE(AnyLocked(0));
}

// One call refused on its arguments alone. The size field is used only by writes. A stepCount of
// -1 means up to the end, and together with startStep 0 it selects the whole file. Rows with
// several bad arguments pin down which one is reported first.
struct RefusalCase {
  const char* label;
  bool write;
  int32_t drive;
  const char* name;
  int32_t size;
  int32_t startStep;
  int32_t stepCount;
  uint32_t result;
};
const RefusalCase kRefusals[] = {
    {"ReadCountZero", false, 0, "MAIN", 0, 1, 0, ErrSizeInvalid},
    {"ReadCountBelowMinusOne", false, 0, "MAIN", 0, 1, -2, ErrSizeInvalid},
    {"ReadStartNegative", false, 0, "MAIN", 0, -1, 5, ErrStepInvalid},
    {"ReadDrive", false, 5, "MAIN", 0, 0, -1, ErrDriveInvalid},
    {"ReadName", false, 0, "ABCDEFGHI", 0, 0, -1, ErrFileNameInvalid},
    {"ReadDriveBeforeStep", false, -1, "MAIN", 0, -1, 0, ErrDriveInvalid},
    {"WriteStartNegative", true, 0, "MAIN", 8, -1, 2, ErrStepInvalid},
    {"WriteCountZero", true, 0, "MAIN", 8, 1, 0, ErrSizeInvalid},
    {"WriteSizeZero", true, 0, "MAIN", 0, 1, -1, ErrSizeInvalid},
    {"WriteSizeBelowSteps", true, 0, "MAIN", 7, 1, 2, ErrSizeInvalid},
    {"WholeWriteSizeZero", true, 0, "MAIN", 0, 0, -1, ErrSizeInvalid},
    {"WholeWriteSizeNegative", true, 0, "MAIN", -4, 0, -1, ErrSizeInvalid},
    {"WholeWriteDriveBeforeSize", true, 7, "MAIN", 0, 0, -1, ErrDriveInvalid},
    {"WholeWriteNameBeforeSize", true, 0, ".TPG", 0, 0, -1, ErrFileNameInvalid},
};

TEST_P(Program, ArgumentRefusalsSendNothing) {
  std::vector<uint8_t> buffer(64);
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.label);
    uint32_t size = 0;
    EXPECT_RC(c.result,
              c.write
                  ? ProgramWrite(h.unit, c.drive, c.name, c.size, buffer.data(), c.startStep, c.stepCount, 0)
                  : ProgramRead(h.unit, c.drive, c.name, &size, buffer.data(), c.startStep, c.stepCount));
  }
  // The count is read once after the loop, so a request sent by any of the cases fails the test.
  EXPECT_EQ(0, h.SentCount());
}

TEST_P(Program, AChunkBelowOneStepIsRefusedBeforeAnythingIsSent) {
  std::vector<uint8_t> buffer(64);
  uint32_t size = 0;
  // A limit of 3 rounds down to zero whole steps, so a range transfer could make no progress. The
  // whole read is tried with a limit of 0.
  FixtureCpuSetLimit(kReadChunk, 3);
  FixtureCpuSetLimit(kWriteChunk, 3);
  EXPECT_RC(ErrSizeInvalid, ProgramRead(h.unit, 0, "MAIN", &size, buffer.data(), 1, 2));
  EXPECT_RC(ErrSizeInvalid, ProgramWrite(h.unit, 0, "MAIN", 8, buffer.data(), 1, 2, 0));
  FixtureCpuSetLimit(kReadChunk, 0);
  EXPECT_RC(ErrSizeInvalid, ProgramRead(h.unit, 0, "MAIN", &size, buffer.data(), 0, -1));
  EXPECT_EQ(0, h.SentCount());
  // A size query moves no file data: the chunk does not matter.
  ASSERT_RC(0, ProgramRead(h.unit, 0, "MAIN", &size, nullptr, 1, 2));
  EXPECT_EQ(8u, size);
}

TEST_P(Program, RangeWriteOfWholeStepsThenTheStamp) {
  const std::vector<uint8_t> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // This must be a copy: Bytes returns a reference to the live file, which the write changes.
  const std::vector<uint8_t> before = Bytes("MAIN.TPG");
  ASSERT_RC(0, ProgramWrite(h.unit, 0, "MAIN", 10, data.data(), 3, -1, 0));
  EXPECT_EQ(Then(kHeaderChain, {"1203", "1204/0000", "0808/0000"}), Requests());
  std::vector<uint8_t> after = before;
  // A step count of -1 takes as many whole steps as the data holds: 10 / 4 = 2, so 8 bytes land at
  // step 3 (offset 12) and the last two are dropped. Comparing the whole file would also reveal a
  // stray byte elsewhere.
  std::copy(data.begin(), data.begin() + 8, after.begin() + kP + 4 + 12);
  EXPECT_EQ(after, Bytes("MAIN.TPG"));
  EXPECT_NE(0, Drive(0).Find("MAIN.TPG")->date);
}

TEST_P(Program, RangeWriteInWholeStepsOfTheWriteChunk) {
  FixtureCpuSetLimit(kWriteChunk, 30);
  const std::vector<uint8_t> data(40, 0x77);
  ASSERT_RC(0, ProgramWrite(h.unit, 0, "MAIN", 40, data.data(), 0, 10, 0));
  // 30 rounds down to 28 bytes, or 7 steps, which leaves 12 of the 40 bytes for the second
  // request.
  EXPECT_EQ((std::vector<uint32_t>{28, 12}), DataCounts(0x1203));
  EXPECT_EQ(data, Slice("MAIN.TPG", kP + 4, 40));
}

TEST_P(Program, WholeWriteCreatesAMissingFileWithRoomForTheReservedSteps) {
  const std::vector<uint8_t> program =
      lx36sim::ProgramFileBytes(lx36sim::ProgramLayout{0x40, 0x20, 0x10, 100, 0});
  ASSERT_EQ(516u, program.size());
  ASSERT_RC(0, ProgramWrite(h.unit, 1, "NEW.XYZ", 516, program.data(), 0, -1, 16));
  const lx36sim::SimFile* file = Drive(1).Find("NEW.TPG");
  ASSERT_NE(nullptr, file);
  // 516 bytes of program plus 16 reserved steps of 4 bytes. This must be an ASSERT, since the
  // std::equal below reads 516 bytes from the file without checking its length.
  ASSERT_EQ(580u, file->data.size());
  EXPECT_TRUE(std::equal(program.begin(), program.end(), file->data.begin()));
  const std::vector<std::string> requests = Requests();
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ("1202", requests[1]);
  EXPECT_FALSE(AnyLocked(1));
}

// The drive, then the name, then a size of 1 or more, then a create size from 1 to 2^31-1;
// nothing is allocated or sent for any of them.
TEST_P(Program, WholeWriteChecksDriveNameSizeThenCreateSize) {
  const std::vector<uint8_t> data(10);
  // NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): fields in the order a case reads
  const struct {
    int32_t drive;
    const char* name;
    int32_t size;
    int32_t reserveSteps;
    uint32_t result;
  } cases[] = {
      {7, "MAIN", 10, -10, ErrDriveInvalid},      {0, "ABCDEFGHI", 10, -10, ErrFileNameInvalid},
      {0, "ABCDEFGHI", 0, 0, ErrFileNameInvalid}, {0, "MAIN", 0, 5, ErrSizeInvalid},
      {0, "MAIN", 8, 0x7FFFFFFF, ErrSizeInvalid}, {0, "MAIN", 8, -2, ErrSizeInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_RC(c.result, ProgramWrite(h.unit, c.drive, c.name, c.size, data.data(), 0, -1, c.reserveSteps));
  }
  EXPECT_EQ(0, h.SentCount());
}

// A header chain whose step count puts the program past 2^31-1 bytes: every mode stores the size
// as its unsigned 32-bit value, and only a read with a buffer is refused (after the chain, the
// file unlocked, no program byte read).
TEST_P(Program, LengthsPastTwoToTheThirtyOneAreReportedAndNotRead) {
  // Only the chain is real: the lengths at 0, 0x40 and 0x60 lead to the step count at 0x70. The
  // file is 128 bytes long, so the sizes below follow from the step count and not from the file's
  // length.
  std::vector<uint8_t> bytes(0x80, 0);
  bytes[0] = 0x40;
  bytes[0x40] = 0x20;
  bytes[0x60] = 0x10;
  bytes[0x73] = 0x20;  // D = 0x20000000 steps: 0x80000000 bytes
  Drive(0).Put("HUGE.TPG", bytes);
  std::vector<uint8_t> buffer(16);
  // Whole-file sizes include the 0x74 bytes before the first step, while range sizes count steps
  // only. Starting at step 1 leaves 0x1FFFFFFF steps, or 0x7FFFFFFC bytes, just below the limit.
  const struct {
    bool withBuffer;
    int32_t startStep;
    int32_t stepCount;
    uint32_t result;
    uint32_t size;
  } cases[] = {
      {false, 0, -1, 0, 0x80000074u},         {true, 0, -1, ErrSizeInvalid, 0x80000074u},
      {false, 0, 0x20000000, 0, 0x80000000u}, {true, 0, 0x20000000, ErrSizeInvalid, 0x80000000u},
      {false, 1, -1, 0, 0x7FFFFFFCu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.startStep << " " << c.stepCount << (c.withBuffer ? " buffer" : ""));
    uint32_t size = 7;
    EXPECT_RC(c.result, ProgramRead(h.unit, 0, "HUGE", &size, c.withBuffer ? buffer.data() : nullptr,
                                    c.startStep, c.stepCount));
    EXPECT_EQ(c.size, size);
    EXPECT_FALSE(AnyLocked(0));
  }
}

TEST_P(Program, TypedFilesTakeTheirFixedTypes) {
  uint8_t buffer[16] = {};
  int32_t size = 0;
  EXPECT_RC(ErrParameterArgument, ParameterRead(h.unit, 0, 1, &size, buffer));
  EXPECT_RC(ErrParameterArgument, ParameterWrite(h.unit, 0, -1, 4, buffer));
  EXPECT_EQ(0, h.SentCount());

  const uint8_t data[] = {9, 8, 7, 6, 5};
  ASSERT_RC(0, ParameterWrite(h.unit, 2, 0, 5, data));
  ASSERT_NE(nullptr, Drive(2).Find("PARAM.TPA"));
  ASSERT_RC(0, ParameterRead(h.unit, 2, 0, &size, buffer));
  EXPECT_EQ(5, size);
  EXPECT_EQ(7, buffer[2]);

  ASSERT_RC(0, DeviceCommentWrite(h.unit, 0, "LINE1.XYZ", 5, data));
  ASSERT_NE(nullptr, Drive(0).Find("LINE1.TCD"));
  // Stored with 3 bytes against the comment file's 5, so the sizes read back tell which of the two
  // LINE1 files was opened.
  ASSERT_RC(0, DeviceInitialWrite(h.unit, 0, "LINE1", 3, data));
  ASSERT_NE(nullptr, Drive(0).Find("LINE1.TDI"));
  size = 0;
  // The name carries the comment file's extension, yet the initial value file must be found: the
  // entry's own type replaces the extension given.
  ASSERT_RC(0, DeviceInitialRead(h.unit, 0, "line1.tcd", &size, nullptr));
  EXPECT_EQ(3, size);
  // size still holds 3 from the query above and 5 is expected, so the incoming value does not
  // limit the read.
  ASSERT_RC(0, DeviceCommentRead(h.unit, 0, "LINE1", &size, buffer));
  EXPECT_EQ(5, size);
}

TEST_P(Program, DriveArrangeIsOneRequestAndLeavesProgressAlone) {
  StatusInitialize(h.unit, 0);
  EXPECT_RC(ErrDriveInvalid, DriveArrange(h.unit, 5));
  EXPECT_RC(ErrDriveInvalid, DriveArrange(h.unit, -1));
  EXPECT_EQ(0, h.SentCount());
  sim.model().files().drive(3).SetNeedsArrange(true);
  ASSERT_RC(0, DriveArrange(h.unit, 3));
  ASSERT_EQ(1u, Frames().size());
  // The drive number is the only argument that varies: the last hex digits in ASCII, a
  // low-byte-first word in binary. Frames leaves the log in place, so it can be called twice here.
  EXPECT_EQ(Request(binary, 0x1207, 0, "000000000003", {0, 0, 0, 0, 3, 0}), Frames()[0]);
  EXPECT_EQ(1, Drive(3).arrangeCount());
  EXPECT_FALSE(Drive(3).needsArrange());
  EXPECT_EQ(0, h.Status().progressPercent);
}

}  // namespace
}  // namespace lx36test
