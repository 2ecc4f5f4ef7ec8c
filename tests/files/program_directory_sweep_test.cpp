// The fault sweep (fault_sweep.h) over the multi-request program, directory and attribute
// operations, in both codings.
#include "fault_sweep.h"
#include "file_test_support.h"
#include "lx36sim/program_file.h"

namespace lx36test {
namespace {

constexpr int32_t kNameAsGiven = 10;

class ProgramSweep : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { FixtureCpuReset(); }
  const UnitClass& cls = UnitClassNamed(GetParam());
};
INSTANTIATE_TEST_SUITE_P(Telk, ProgramSweep, ::testing::Values("Telk", "BinaryTelk"));

void ProgramOnDriveOne(lx36sim::Controller& sim) {
  sim.model().files().drive(1).Put("MAIN.TPG", lx36sim::ProgramFileBytes(lx36sim::ProgramLayout{}));
  sim.model().files().drive(1).Put("DATA.DAT", Pattern(40));
}

// The size reports return 0 whatever their unlock answers.
TEST_P(ProgramSweep, ProgramSizeReads) {
  uint32_t size = 0;
  FaultSweep(
      cls, ProgramOnDriveOne, [&](void* unit) { return ProgramSizeRead(unit, 1, "MAIN", &size); }, nullptr,
      SweepOptions{1, false});
  FaultSweep(
      cls, ProgramOnDriveOne, [&](void* unit) { return ProgramRunSizeRead(unit, 1, "MAIN", &size); }, nullptr,
      SweepOptions{1, false});
}

TEST_P(ProgramSweep, ProgramReadWholeAndByRange) {
  FixtureCpuSetLimit(12, 200);
  std::vector<uint8_t> buffer(516);
  uint32_t size = 0;
  FaultSweep(cls, ProgramOnDriveOne,
             [&](void* unit) { return ProgramRead(unit, 1, "MAIN", &size, buffer.data(), 0, -1); });
  FaultSweep(cls, ProgramOnDriveOne,
             [&](void* unit) { return ProgramRead(unit, 1, "MAIN", &size, buffer.data(), 10, 60); });
}

// The range write leaves the file's size alone and the whole write restores nothing it did not
// create: both are checked by the sweep's file list; the whole write to a missing file must leave
// no file behind.
TEST_P(ProgramSweep, ProgramWriteByRangeAndWhole) {
  FixtureCpuSetLimit(13, 100);
  const std::vector<uint8_t> data = Pattern(516, 9);
  FaultSweep(cls, ProgramOnDriveOne,
             [&](void* unit) { return ProgramWrite(unit, 1, "MAIN", 160, data.data(), 20, -1, 0); });
  FaultSweep(cls, ProgramOnDriveOne,
             [&](void* unit) { return ProgramWrite(unit, 1, "NEW", 516, data.data(), 0, -1, 16); });
}

TEST_P(ProgramSweep, TypedFileWriteCreatesAndUndoes) {
  FixtureCpuSetLimit(13, 20);
  const std::vector<uint8_t> data = Pattern(50);
  FaultSweep(cls, ProgramOnDriveOne, [&](void* unit) { return ParameterWrite(unit, 1, 0, 50, data.data()); });
}

TEST_P(ProgramSweep, FileListInPieces) {
  FixtureCpuSetLimit(14, 3);
  std::vector<FileEntryLong> records(8);
  auto eightFiles = [](lx36sim::Controller& sim) {
    for (int k = 0; k < 8; ++k)
      sim.model().files().drive(1).Put("F" + std::to_string(k) + ".DAT", Pattern(4));
  };
  FaultSweep(cls, eightFiles, [&](void* unit) {
    int32_t count = 8;
    return FileList(unit, 1, &count, records.data());
  });
  FaultSweep(cls, eightFiles, [&](void* unit) {
    int32_t count = 0;
    return FileList(unit, 1, &count, nullptr);
  });
}

// A failed change leaves the file as it was; the unlock after a change that went through is the
// only request whose failure leaves the change in place.
TEST_P(ProgramSweep, InformationChanges) {
  auto unchanged = [](const SweepRun& run) {
    if (run.final) return;
    const lx36sim::SimFile* file =
        const_cast<lx36sim::Controller&>(run.sim).model().files().drive(1).Find("DATA.DAT");
    ASSERT_NE(nullptr, file);
    // A change the controller carried out before its response was lost stands.
    if (run.request.command == 0x1204 && run.fault != Fault::kEndCode && run.fault != Fault::kSendError)
      return;
    EXPECT_EQ(0x20, file->attribute);
    EXPECT_EQ(40u, file->data.size());
  };
  FaultSweep(
      cls, ProgramOnDriveOne,
      [&](void* unit) {
        return FileInformationChange1(unit, 1, "DATA.DAT", kNameAsGiven, 0x528F, 0x306F, 0x41, 64);
      },
      unchanged);
  FaultSweep(
      cls, ProgramOnDriveOne,
      [&](void* unit) { return FileInformationChange2(unit, 1, "DATA.DAT", kNameAsGiven, 0x41); }, unchanged);
  FaultSweep(
      cls, ProgramOnDriveOne,
      [&](void* unit) { return FileInformationChange3(unit, 1, "DATA.DAT", kNameAsGiven, 64); }, unchanged);
  FaultSweep(cls, ProgramOnDriveOne, [&](void* unit) {
    return FileInformationChange4(unit, 1, "DATA.DAT", kNameAsGiven, 2004, 3, 15, 10, 20, 31);
  });
}

TEST_P(ProgramSweep, FileDelete) {
  FaultSweep(cls, ProgramOnDriveOne,
             [&](void* unit) { return FileDelete(unit, 1, "DATA.DAT", kNameAsGiven); });
}

}  // namespace
}  // namespace lx36test
