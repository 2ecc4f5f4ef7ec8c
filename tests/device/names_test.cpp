// A host's device name goes to the CPU-support module once per call, in every class: the checks
// of the network-module classes, the block lists and the monitor registration work on the
// address parsed the first time.
#include <gtest/gtest.h>

#include <vector>

#include "device_test_support.h"

namespace lx36test {
namespace {

bool AnyClass(const UnitClass&) { return true; }

class NameParsing : public ::testing::TestWithParam<UnitClass> {
 protected:
  NameParsing() : unit(GetParam()), h(unit.h) {}

  // DeviceConvert calls made by call().
  template <typename Call>
  int32_t Parses(Call call) {
    const int32_t before = FixtureCpuCallCount("DeviceConvert");
    EXPECT_RC(0, call());
    return FixtureCpuCallCount("DeviceConvert") - before;
  }

  SimulatedUnit unit;
  Harness& h;
};
INSTANTIATE_TEST_SUITE_P(Device, NameParsing, ::testing::ValuesIn(ClassesWhere(AnyClass)), UnitClassName());

TEST_P(NameParsing, EachNameIsParsedOncePerCall) {
  const CString name("D100");
  uint16_t words[4] = {};
  int32_t countOut = 0;
  EXPECT_EQ(1, Parses([&] { return DeviceRead(h.unit, &name, 4, &countOut, words); }));
  EXPECT_EQ(1, Parses([&] { return DeviceWrite(h.unit, &name, 4, &countOut, words); }));

  std::vector<DeviceBlock> blocks(2);
  blocks[0].name = "D0";
  blocks[0].count = 2;
  blocks[1].name = "W10";
  blocks[1].count = 2;
  int32_t totalBytes = 0;
  EXPECT_EQ(2, Parses([&] { return DeviceMemoryRead(h.unit, &totalBytes, 2, blocks.data(), words); }));
  EXPECT_EQ(2, Parses([&] { return DeviceMemoryWrite(h.unit, 2, blocks.data(), words); }));

  if (!OffersMonitor(GetParam())) return;
  const char* const monitored[] = {"D0", "W10", "D20"};
  int32_t limit = 0;
  EXPECT_EQ(3, Parses([&] { return DeviceMonitorRegist(h.unit, monitored, &limit, 3); }));
}

}  // namespace
}  // namespace lx36test
