// Writing whole files, common headers and byte ranges, and copying inside the controller,
// through the exported entries against the simulated controller in both codings: the request
// sequences of every path, what the drives hold afterwards, and the refusals.
#include "file_test_support.h"
#include "fixtures/progress_watcher.h"

namespace lx36test {
namespace {

// Drives the write and copy entries in both codings and checks the request order, the file
// contents and the locks. A whole-file write queries the file (0203), creates it (1202) if it is
// missing or resizes it under the lock if its size differs, then sends the 1203 chunks, stamps and
// unlocks. A refusal with 0x4029 adds an arrangement (1207) and one retry. Failures are undone: a
// created file is deleted, and a copy's destination gets its old size back. CPU limits 12, 13 and
// 15 set the chunk for byte ranges, whole files and copies.
INSTANTIATE_TEST_SUITE_P(Telk, TelkFiles, ::testing::Values("Telk", "BinaryTelk"));

const std::vector<std::string> kLock = {"0808/0001"};
const std::vector<std::string> kUnlock = {"0808/0000"};
// Stamp and resize share command 1204 and differ in the subcommand: 0000 follows the data, 0001
// changes the size before it.
const std::vector<std::string> kStamp = {"1204/0000"};
const std::vector<std::string> kResize = {"1204/0001"};

TEST_P(TelkFiles, FileWriteOfAMissingFileCreatesItInChunksAndStamps) {
  FixtureCpuSetLimit(13, 480);
  StatusInitialize(h.unit, 0);
  // The watcher stands in front of the simulator and notes the percentage at each request. Its
  // eight entries match the eight requests: query, creation, lock and first chunk see 0, the
  // second chunk sees 33 because one of three is done, and stamp and unlock see 100.
  ProgressWatcher watcher{&h, &sim, {}};
  h.UseSimulator(watcher);
  const std::vector<uint8_t> data = Pattern(1000);
  ASSERT_RC(0, FileWrite(h.unit, 2, "new.bin", 10, 1000, data.data()));
  EXPECT_EQ(Join({{"0203", "1202"}, kLock, Repeat("1203", 3), kStamp, kUnlock}), Sequence(sim));
  const lx36sim::SimFile* file = File(2, "NEW.BIN");
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(data, file->data);
  EXPECT_FALSE(file->locked);
  // 480, 480 and 40 bytes: three requests planned, the percentage seen as each next request
  // goes out.
  EXPECT_EQ((std::vector<int32_t>{0, 0, 0, 0, 33, 66, 100, 100}), watcher.percents);
  EXPECT_EQ(100, h.Status().progressPercent);
}

// The resize from 50 to 20 bytes happens inside the lock and ahead of the data. The second write
// finds 20 bytes already there, so no resize is sent.
TEST_P(TelkFiles, FileWriteBringsAPresentFileToTheSizeWritten) {
  Drive(0).Put("DATA.BIN", Pattern(50));
  ASSERT_RC(0, FileWrite(h.unit, 0, "DATA.BIN", 10, 20, Pattern(20, 9).data()));
  EXPECT_EQ(Join({{"0203"}, kLock, kResize, {"1203"}, kStamp, kUnlock}), Sequence(sim));
  EXPECT_EQ(Pattern(20, 9), File(0, "DATA.BIN")->data);
  sim.ClearLog();
  ASSERT_RC(0, FileWrite(h.unit, 0, "DATA.BIN", 10, 20, Pattern(20, 3).data()));
  EXPECT_EQ(Join({{"0203"}, kLock, {"1203"}, kStamp, kUnlock}), Sequence(sim));
  EXPECT_EQ(Pattern(20, 3), File(0, "DATA.BIN")->data);
}

TEST_P(TelkFiles, FileWriteArrangesTheDriveOnceWhenAsked) {
  // A creation refused with 0x4029: one arrangement, one more creation.
  Drive(1).SetNeedsArrange(true);
  ASSERT_RC(0, FileWrite(h.unit, 1, "A.BIN", 10, 4, Pattern(4).data()));
  EXPECT_EQ(Join({{"0203", "1202", "1207", "1202"}, kLock, {"1203"}, kStamp, kUnlock}), Sequence(sim));
  EXPECT_EQ(1, Drive(1).arrangeCount());
  // A growth refused likewise.
  Drive(1).SetNeedsArrange(true);
  sim.ClearLog();
  // Growing from 4 to 8 bytes needs the resize. Unlike a creation, it is refused while the file is
  // locked, and the lock is kept across the arrangement and the retry.
  ASSERT_RC(0, FileWrite(h.unit, 1, "A.BIN", 10, 8, Pattern(8).data()));
  EXPECT_EQ(Join({{"0203"}, kLock, kResize, {"1207"}, kResize, {"1203"}, kStamp, kUnlock}), Sequence(sim));
}

TEST_P(TelkFiles, ArrangementRefusalsEndTheWrite) {
  // A second refusal of the creation is returned, nothing else sent.
  sim.faults().EndCodeOnCommand(0x1202, 0x4029, 2);
  EXPECT_RC(EndCodeBase + 0x4029, FileWrite(h.unit, 1, "A.BIN", 10, 4, Pattern(4).data()));
  EXPECT_EQ((std::vector<std::string>{"0203", "1202", "1207", "1202"}), Sequence(sim));
  // A size change refused with 0x4029 whose arrangement fails: unlocked, the arrangement's code.
  Drive(0).Put("B.BIN", Pattern(2));
  sim.ClearLog();
  // The subcommand is given as well, so that the fault hits the resize and not the stamp, which
  // has the same command.
  sim.faults().EndCodeOnCommand(0x1204, 0x0001, 0x4029, 1);
  sim.faults().EndCodeOnCommand(0x1207, 0x4A5B, 1);
  EXPECT_RC(EndCodeBase + 0x4A5B, FileWrite(h.unit, 0, "B.BIN", 10, 4, Pattern(4).data()));
  EXPECT_EQ(Join({{"0203"}, kLock, kResize, {"1207"}, kUnlock}), Sequence(sim));
  EXPECT_FALSE(File(0, "B.BIN")->locked);
  EXPECT_EQ(2u, File(0, "B.BIN")->data.size());
}

// The file is unlocked before it is deleted, and the caller gets the code of the failed write, not
// the result of the cleanup.
TEST_P(TelkFiles, AFailedWriteDeletesTheFileItCreated) {
  sim.faults().EndCodeOnCommand(0x1203, 0x4A5B, 1);
  EXPECT_RC(EndCodeBase + 0x4A5B, FileWrite(h.unit, 0, "GONE.BIN", 10, 4, Pattern(4).data()));
  EXPECT_EQ(Join({{"0203", "1202"}, kLock, {"1203"}, kUnlock, {"1205"}}), Sequence(sim));
  EXPECT_EQ(nullptr, File(0, "GONE.BIN"));
}

TEST_P(TelkFiles, WriteRefusalsBeforeAnyRequest) {
  const uint8_t data[4] = {};
  EXPECT_RC(ErrSizeInvalid, FileWrite(h.unit, 0, "A.BIN", 10, 0, data));
  EXPECT_RC(ErrSizeInvalid, FileWrite(h.unit, 0, "A.BIN", 10, -1, data));
  EXPECT_RC(ErrDriveInvalid, FileWrite(h.unit, -1, "A.BIN", 10, 4, data));
  EXPECT_RC(ErrFileNameInvalid,
            FileWrite(h.unit, 0, "TOOLONGNAME.BIN", 10, 0, data));  // the name comes first
  // With a chunk of 0 no data could be sent, so the write is refused before the query and does not
  // leave an empty file behind.
  FixtureCpuSetLimit(13, 0);
  EXPECT_RC(ErrSizeInvalid, FileWrite(h.unit, 0, "A.BIN", 10, 4, data));
  EXPECT_TRUE(sim.log().empty());
}

// The file is created at its full 60 bytes, 40 of program and 20 of reserve, so no resize appears
// in the sequence although the data is shorter than the file.
TEST_P(TelkFiles, FileWriteCreateMakesAProgramFileLargerThanItsData) {
  // Reached through ProgramWrite in whole mode, which reserves room behind the program.
  const std::vector<uint8_t> program = Pattern(40);
  ASSERT_RC(0, ProgramWrite(h.unit, 0, "MAIN", 40, program.data(), 0, -1, 5));
  const lx36sim::SimFile* file = File(0, "MAIN.TPG");
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(60u, file->data.size());
  EXPECT_EQ(program, std::vector<uint8_t>(file->data.begin(), file->data.begin() + 40));
  EXPECT_EQ(Join({{"0203", "1202"}, kLock, {"1203"}, kStamp, kUnlock}), Sequence(sim));
}

// The 65-byte header is refused after the query, before the lock. A header write leaves the size
// alone: the file stays at 100 bytes and no resize is sent.
TEST_P(TelkFiles, CommonHeaderWriteOverwritesTheHeadOfAPresentFile) {
  Drive(0).Put("MAIN.TPG", Pattern(100));
  const std::vector<uint8_t> head = Pattern(64, 5);
  EXPECT_RC(ErrSizeInvalid, CommonHeaderWrite(h.unit, 0, "MAIN", 1, 65, head.data()));
  EXPECT_EQ(std::vector<std::string>{"0203"}, Sequence(sim));
  sim.ClearLog();
  ASSERT_RC(0, CommonHeaderWrite(h.unit, 0, "MAIN", 1, 64, head.data()));
  EXPECT_EQ(Join({{"0203"}, kLock, {"1203"}, kStamp, kUnlock}), Sequence(sim));
  EXPECT_EQ(head,
            std::vector<uint8_t>(File(0, "MAIN.TPG")->data.begin(), File(0, "MAIN.TPG")->data.begin() + 64));
  EXPECT_EQ(100u, File(0, "MAIN.TPG")->data.size());
  // A missing file is not created.
  EXPECT_RC(EndCodeBase + 0x4022, CommonHeaderWrite(h.unit, 0, "NONE", 1, 8, head.data()));
  EXPECT_EQ(nullptr, File(0, "NONE.TPG"));
}

// Limit 13 is set to 1 to show that it is not used: it would give 40 requests, while limit 12
// gives 16, 16 and 8. The bytes before 50 and from 90 on must stay as they were.
TEST_P(TelkFiles, FilePartsWriteWithinThePresentFileByTheReadChunk) {
  Drive(0).Put("DATA.BIN", Pattern(100));
  FixtureCpuSetLimit(12, 16);
  FixtureCpuSetLimit(13, 1);
  const std::vector<uint8_t> part = Pattern(40, 200);
  ASSERT_RC(0, FilePartsWrite(h.unit, 0, "DATA.BIN", 10, 50, 40, part.data()));
  EXPECT_EQ(Join({{"0203"}, kLock, Repeat("1203", 3), kStamp, kUnlock}), Sequence(sim));
  std::vector<uint8_t> expected = Pattern(100);
  std::copy(part.begin(), part.end(), expected.begin() + 50);
  EXPECT_EQ(expected, File(0, "DATA.BIN")->data);
  // The first two are refused on the arguments alone; the other two need the file's size and so
  // cost one query. 60 + 41 is 101, one byte past the end of 100.
  const struct {
    int32_t offset;
    int32_t length;
    uint32_t result;
    size_t requests;
  } refusals[] = {{-1, 1, ErrOffsetInvalid, 0},
                  {0, 0, ErrSizeInvalid, 0},
                  {100, 1, ErrOffsetInvalid, 1},
                  {60, 41, ErrSizeInvalid, 1}};
  for (const auto& r : refusals) {
    sim.ClearLog();
    EXPECT_RC(r.result, FilePartsWrite(h.unit, 0, "DATA.BIN", 10, r.offset, r.length, part.data()));
    EXPECT_EQ(r.requests, sim.log().size());
  }
}

// 300 bytes at 128 a request are copied as 128, 128 and 44. The new destination needs no resize.
TEST_P(TelkFiles, FileCopyOntoAMissingDestination) {
  Drive(0).Put("SRC.BIN", Pattern(300));
  FixtureCpuSetLimit(15, 128);
  ASSERT_RC(0, FileCopy(h.unit, 0, "SRC.BIN", 3, "DST.BIN", 10));
  EXPECT_EQ(Join({{"0203", "0203", "1202"}, kLock, kLock, Repeat("1206", 3), kUnlock, kUnlock}),
            Sequence(sim));
  ASSERT_NE(nullptr, File(3, "DST.BIN"));
  EXPECT_EQ(Pattern(300), File(3, "DST.BIN")->data);
  // Destination first, source second; released source first.
  const auto& log = sim.log();
  EXPECT_EQ(3, log[3].drive);
  EXPECT_EQ(0, log[4].drive);
  EXPECT_EQ(0, log[8].drive);
  EXPECT_EQ(3, log[9].drive);
}

// The destination is resized from 10 to 30 bytes under its own lock before the source is locked.
// When the copy fails, the source is released first and the destination shrinks back to 10 while
// still locked, so its unlock has to come last.
TEST_P(TelkFiles, AFailedCopyRestoresTheDestinationsSize) {
  Drive(0).Put("SRC.BIN", Pattern(30));
  Drive(0).Put("DST.BIN", Pattern(10, 4));
  sim.faults().EndCodeOnCommand(0x1206, 0x4A5B, 1);
  EXPECT_RC(EndCodeBase + 0x4A5B, FileCopy(h.unit, 0, "SRC.BIN", 0, "DST.BIN", 10));
  EXPECT_EQ(Join({{"0203", "0203"}, kLock, kResize, kLock, {"1206"}, kUnlock, kResize, kUnlock}),
            Sequence(sim));
  EXPECT_EQ(10u, File(0, "DST.BIN")->data.size());
  EXPECT_FALSE(File(0, "DST.BIN")->locked);
  EXPECT_FALSE(File(0, "SRC.BIN")->locked);
}

}  // namespace
}  // namespace lx36test
