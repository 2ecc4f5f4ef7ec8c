// Batch word and bit reads and writes against the simulated controller, on every class through
// the command slots composite operations use (245 to 247), so each unit speaks its own coding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/fixture_api.h"
#include "fixtures/result_name.h"
#include "fixtures/unit_classes.h"
#include "lx36sim/controller.h"
#include "unit/ether_unit_vora.h"

namespace lx36test {
namespace {

using Values = std::vector<uint16_t>;

int32_t SimulatorAnswer(void* context, const uint8_t* request, int32_t length, uint8_t* response,
                        int32_t room) {
  const std::vector<uint8_t> answer =
      static_cast<lx36sim::Controller*>(context)->Answer(request, static_cast<size_t>(length));
  if (answer.empty()) return -1;
  const size_t n = answer.size() < static_cast<size_t>(room) ? answer.size() : static_cast<size_t>(room);
  for (size_t i = 0; i < n; ++i) response[i] = answer[i];
  return static_cast<int32_t>(n);
}

// A unit made by its class's factory (the objects of the driver, so the test sees the classes'
// type information under the sanitizers), opened on the fixture port answered by the simulator.
class EveryClass : public ::testing::TestWithParam<UnitClass> {
 protected:
  EveryClass() : sim(GetParam().binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii) {
    port = FixturePortCreate();
    portRecord.slot[0] = LoadModule("lx36_port_fixture");
    portRecord.slot[1] = port;
    cpuRecord.slot[0] = LoadModule("lx36_cpu_fixture");
    FixturePortSetResponder(port, &SimulatorAnswer, &sim);
    unit = static_cast<lx36::UnitBase*>(GetParam().factory(&cpuRecord, 0, &portRecord));
  }
  ~EveryClass() override {
    unit->Close();
    DeleteUNIT(unit);
    FixturePortDestroy(port);
  }
  void SetUp() override {
    uint8_t record[80] = {};
    record[8] = 0xFF;
    record[68] = 0x10;
    ASSERT_EQ(0u, unit->Open(record));
    FixturePortClearLog(port);
  }
  // Every class has the command slots; the binary ones route 245 to 247 to their binary forms.
  lx36::VoraCommandSlots& Unit() { return *static_cast<lx36::VoraCommandSlots*>(unit); }
  std::vector<uint8_t> Sent(int32_t index) const {
    std::vector<uint8_t> frame(static_cast<size_t>(FixturePortSent(port, index, nullptr, 0)));
    FixturePortSent(port, index, frame.data(), static_cast<int32_t>(frame.size()));
    return frame;
  }

  lx36sim::Controller sim;
  FixturePort* port = nullptr;
  PortModule portRecord{};
  CpuModule cpuRecord{};
  lx36::UnitBase* unit = nullptr;
};

TEST_P(EveryClass, WordsWrittenReadBackInTheUnitsCoding) {
  const Values written = {0x1234, 0xABCD, 0x0000, 0xFFFF};
  EXPECT_RC(0, Unit().CmdBatchWriteWord(CString("D*100"), 4, written.data()));
  EXPECT_EQ(written, sim.model().Words("D*", 100, 4));
  EXPECT_EQ(GetParam().binary ? 0x50 : '5', Sent(0).at(0));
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
  EXPECT_RC(EndCodeBase + lx36sim::kEndDeviceFault,
            Unit().CmdBatchReadWord(CString("D*31999"), 3, read.data()));
  EXPECT_RC(ErrResponseShort, Unit().CmdBatchReadWord(CString("D*32001"), 3, read.data()));
  EXPECT_EQ(Values(3, 0xEEEE), read);
}

INSTANTIATE_TEST_SUITE_P(Batch, EveryClass, ::testing::ValuesIn(kUnitClasses), UnitClassName());

}  // namespace
}  // namespace lx36test
