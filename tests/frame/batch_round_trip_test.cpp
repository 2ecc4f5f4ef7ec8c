// Batch word and bit reads and writes against the simulated controller, on every class through
// the command slots composite operations use (245 to 247), so each unit speaks its own coding.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"
#include "unit/ether_unit_vora.h"

namespace lx36test {
namespace {

using Values = std::vector<uint16_t>;

class EveryClass : public ::testing::TestWithParam<UnitClass> {
 protected:
  EveryClass()
      : h(GetParam()), sim(GetParam().binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii) {
    h.UseSimulator(sim);
  }
  void SetUp() override { ASSERT_RC(0, h.Open(0x00, 0xFF, 0x0010)); }
  // The unit a factory returns is a UnitBase; every class has the command slots.
  lx36::EtherUnitVora& Unit() { return *static_cast<lx36::EtherUnitVora*>(static_cast<lx36::UnitBase*>(h.unit)); }
  Harness h;
  lx36sim::Controller sim;
};

TEST_P(EveryClass, WordsWrittenReadBackInTheUnitsCoding) {
  const Values written = {0x1234, 0xABCD, 0x0000, 0xFFFF};
  EXPECT_RC(0, Unit().CmdBatchWriteWord(CString("D*100"), 4, written.data()));
  EXPECT_EQ(written, sim.model().Words("D*", 100, 4));
  EXPECT_EQ(GetParam().binary ? 0x50 : '5', h.Sent(0).at(0));
  Values read(5, 0xEEEE);
  EXPECT_RC(0, Unit().CmdBatchReadWord(CString("D*100"), 4, read.data()));
  EXPECT_EQ(Values({0x1234, 0xABCD, 0x0000, 0xFFFF, 0xEEEE}), read);
}

// W numbers are hexadecimal in both fields.
TEST_P(EveryClass, HexadecimalNumberedDevicesAddressTheSameWords) {
  ASSERT_TRUE(sim.model().SetWords("W*", 0x1F, {0x0102, 0x0304}));
  Values read(2, 0);
  EXPECT_RC(0, Unit().CmdBatchReadWord(CString("W*1F"), 2, read.data()));
  EXPECT_EQ(Values({0x0102, 0x0304}), read);
  const Values written = {0xBEEF};
  EXPECT_RC(0, Unit().CmdBatchWriteWord(CString("W*20"), 1, written.data()));
  EXPECT_EQ(0xBEEF, sim.model().Word("W*", 0x20));
}

// A word at a bit device is 16 bits from that number on, bit 0 first.
TEST_P(EveryClass, BitsWrittenAsAWordReadBackOneByOne) {
  const Values word = {0xA5C3};
  EXPECT_RC(0, Unit().CmdBatchWriteWord(CString("M*16"), 1, word.data()));
  EXPECT_TRUE(sim.model().Bit("M*", 16));
  EXPECT_FALSE(sim.model().Bit("M*", 18));
  Values bits(17, 0xEEEE);
  EXPECT_RC(0, Unit().CmdBatchReadBit(CString("M*16"), 16, bits.data()));
  Values expected;
  for (int i = 0; i < 16; ++i) expected.push_back((0xA5C3 >> i) & 1);
  expected.push_back(0xEEEE);
  EXPECT_EQ(expected, bits);
  Values odd(5, 0xEEEE);
  EXPECT_RC(0, Unit().CmdBatchReadBit(CString("M*17"), 3, odd.data()));
  EXPECT_EQ(Values({1, 0, 0, 0xEEEE, 0xEEEE}), odd);
}

TEST_P(EveryClass, ControllerRefusalsAndShortAnswersLeaveTheValues) {
  Values read(3, 0xEEEE);
  EXPECT_RC(EndCodeBase + lx36sim::kEndDeviceFault, Unit().CmdBatchReadWord(CString("D*31999"), 3, read.data()));
  EXPECT_RC(ErrResponseShort, Unit().CmdBatchReadWord(CString("D*32001"), 3, read.data()));
  EXPECT_EQ(Values(3, 0xEEEE), read);
}

INSTANTIATE_TEST_SUITE_P(Batch, EveryClass, ::testing::ValuesIn(kUnitClasses), UnitClassName());

}  // namespace
}  // namespace lx36test
