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

}  // namespace
}  // namespace lx36test
