// The buffer-memory and module-data builders called directly: a point count whose request or
// response does not fit the frame buffer or the room received is refused before anything is
// written, whatever limit led to it, while the operations divide their runs to what fits.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/fixture_api.h"
#include "fixtures/result_name.h"
#include "fixtures/unit_classes.h"
#include "unit/ether_unit_telk.h"

namespace lx36test {
namespace {

// The classes that perform the buffer memory and module buffer commands.
std::vector<UnitClass> TelkAndNLK60() {
  std::vector<UnitClass> classes;
  for (const UnitClass& c : kUnitClasses) {
    if (c.counterpart != Counterpart::kVora) classes.push_back(c);
  }
  return classes;
}

class Builders : public ::testing::TestWithParam<UnitClass> {
 protected:
  Builders() {
    port = FixturePortCreate();
    portRecord.slot[0] = LoadModule("lx36_port_fixture");
    portRecord.slot[1] = port;
    cpuRecord.slot[0] = LoadModule("lx36_cpu_fixture");
    unit = static_cast<lx36::TelkCommandSlots*>(GetParam().factory(&cpuRecord, 0, &portRecord));
  }
  ~Builders() override {
    unit->Close();
    DeleteUNIT(unit);
    FixturePortDestroy(port);
  }
  void SetUp() override {
    uint8_t record[80] = {};
    record[8] = 0xFF;
    ASSERT_EQ(0u, unit->Open(record));
  }
  static uint16_t Count(uint16_t ascii, uint16_t binary) { return GetParam().binary ? binary : ascii; }

  FixturePort* port = nullptr;
  PortModule portRecord{};
  CpuModule cpuRecord{};
  lx36::TelkCommandSlots* unit = nullptr;
};
INSTANTIATE_TEST_SUITE_P(TelkAndNLK60, Builders, ::testing::ValuesIn(TelkAndNLK60()), UnitClassName());

// One element more than fits a 2176-byte frame buffer and its 2040 bytes of response room.
TEST_P(Builders, TooManyPointsAreRefusedBeforeSending) {
  std::vector<uint16_t> words(1100);
  std::vector<uint8_t> bytes(2200);
  EXPECT_RC(ErrSizeInvalid, unit->CmdBufferMemoryRead(0, Count(505, 1015), words.data()));
  EXPECT_RC(ErrSizeInvalid, unit->CmdBufferMemoryWrite(0, Count(534, 1078), words.data()));
  EXPECT_RC(ErrSizeInvalid, unit->CmdModuleBufferRead(0, 0, Count(1010, 2030), bytes.data()));
  EXPECT_RC(ErrSizeInvalid, unit->CmdModuleBufferWrite(0, 0, Count(1066, 2154), bytes.data()));
  EXPECT_EQ(0, FixturePortSentCount(port));
}

}  // namespace
}  // namespace lx36test
