// The fault sweep (fault_sweep.h) over every multi-request operation of file transfer, in both
// codings.
#include "fault_sweep.h"
#include "file_test_support.h"

namespace lx36test {
namespace {

class Sweep : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { FixtureCpuReset(); }
  const UnitClass& cls = UnitClassNamed(GetParam());
};
INSTANTIATE_TEST_SUITE_P(Telk, Sweep, ::testing::Values("Telk", "BinaryTelk"));

void MainOnDriveOne(lx36sim::Controller& sim) { sim.model().files().drive(1).Put("MAIN.TPG", Pattern(300)); }

TEST_P(Sweep, FileRead) {
  FixtureCpuSetLimit(12, 128);
  std::vector<uint8_t> buffer(300);
  int32_t size = 0;
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return FileRead(unit, 1, "MAIN", 1, &size, buffer.data()); });
}

TEST_P(Sweep, CommonHeaderRead) {
  FixtureCpuSetLimit(12, 40);
  uint8_t buffer[64];
  int32_t size = 0;
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return CommonHeaderRead(unit, 1, "MAIN", 1, &size, buffer); });
}

TEST_P(Sweep, FilePartsRead) {
  FixtureCpuSetLimit(12, 50);
  uint8_t buffer[120];
  int32_t size = 0;
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return FilePartsRead(unit, 1, "MAIN", 1, 100, 120, &size, buffer); });
}

// A missing target: created, and deleted again when a later step fails.
TEST_P(Sweep, FileWriteOfAMissingFile) {
  FixtureCpuSetLimit(13, 128);
  const std::vector<uint8_t> data = Pattern(300);
  FaultSweep(
      cls, [](lx36sim::Controller&) {},
      [&](void* unit) { return FileWrite(unit, 1, "NEW", 1, 300, data.data()); });
}

// The arrangement path too: creation refused once with 0x4029.
TEST_P(Sweep, FileWriteAfterAnArrangement) {
  const std::vector<uint8_t> data = Pattern(40);
  FaultSweep(
      cls, [](lx36sim::Controller& sim) { sim.model().files().drive(1).SetNeedsArrange(true); },
      [&](void* unit) { return FileWrite(unit, 1, "NEW", 1, 40, data.data()); });
}

TEST_P(Sweep, FileWriteOfAPresentFileOfAnotherSize) {
  FixtureCpuSetLimit(13, 128);
  const std::vector<uint8_t> data = Pattern(200, 3);
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return FileWrite(unit, 1, "MAIN", 1, 200, data.data()); });
}

TEST_P(Sweep, CommonHeaderWrite) {
  FixtureCpuSetLimit(13, 40);
  const std::vector<uint8_t> data = Pattern(64, 3);
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return CommonHeaderWrite(unit, 1, "MAIN", 1, 64, data.data()); });
}

TEST_P(Sweep, FilePartsWrite) {
  FixtureCpuSetLimit(12, 50);
  const std::vector<uint8_t> data = Pattern(120, 3);
  FaultSweep(cls, MainOnDriveOne,
             [&](void* unit) { return FilePartsWrite(unit, 1, "MAIN", 1, 100, 120, data.data()); });
}

// The destination's size before the copy, for the undo of a failed one.
void CopyFiles(lx36sim::Controller& sim) {
  MainOnDriveOne(sim);
  sim.model().files().drive(2).Put("OLD.TPG", Pattern(10, 5));
}

TEST_P(Sweep, FileCopyOntoAMissingDestination) {
  FixtureCpuSetLimit(15, 128);
  FaultSweep(
      cls, CopyFiles, [&](void* unit) { return FileCopy(unit, 1, "MAIN", 3, "COPY", 1); }, nullptr,
      SweepOptions{2, false});
}

TEST_P(Sweep, FileCopyOntoADestinationOfAnotherSize) {
  FixtureCpuSetLimit(15, 128);
  FaultSweep(
      cls, CopyFiles, [&](void* unit) { return FileCopy(unit, 1, "MAIN", 2, "OLD", 1); },
      [](const SweepRun& run) {
        // Before the copy requests the destination may hold its new size; once a copy request
        // failed, the size it had is restored.
        const auto& log = run.sim.log();
        const bool copying = run.request.command == 0x1206;
        if (copying) {
          EXPECT_EQ(10u, const_cast<lx36sim::Controller&>(run.sim)
                             .model()
                             .files()
                             .drive(2)
                             .Find("OLD.TPG")
                             ->data.size());
        }
        (void)log;
      },
      SweepOptions{2, false});
}

}  // namespace
}  // namespace lx36test
