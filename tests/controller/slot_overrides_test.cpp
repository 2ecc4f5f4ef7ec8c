// A host subclass's own form of a slot is the one the controller operations use: each operation
// reaches the unit's virtual slot (the builder, the device read, the file read), never the
// driver's body behind it, in the ASCII and the binary class alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixtures/fixture_api.h"
#include "fixtures/result_name.h"
#include "unit/ether_unit_telk.h"
#include "unit/host_unit.h"

namespace lx36test {
namespace {

constexpr uint32_t kHostCode = 0x00007E57;

// Answers the slots the controller operations build on with kHostCode and remembers the first
// one called.
template <typename Base>
class HostOverrides : public Base {
 public:
  using Base::Base;
  std::string first;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
  uint32_t DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) override {
    return Called("DeviceRead");
  }
  uint32_t DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                       const uint16_t* values) override {
    return Called("DeviceWrite");
  }
  uint32_t DeviceRandomRead(const CString* names, int32_t count, intptr_t a3, intptr_t a4, intptr_t a5,
                            uint16_t* values) override {
    return Called("DeviceRandomRead");
  }
  uint32_t FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) override {
    return Called("FileRead");
  }
  uint32_t CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) override {
    return Called("CmdRandomWriteBit");
  }
  uint32_t CpuAliveCheck(uint8_t* code) override { return Called("CpuAliveCheck"); }
  uint32_t CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) override {
    return Called("CmdBufferMemoryRead");
  }
  uint32_t CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) override {
    return Called("CmdBufferMemoryWrite");
  }
  uint32_t CmdRemoteRun(uint16_t mode, uint16_t clearMode) override { return Called("CmdRemoteRun"); }
  uint32_t CmdRemoteStop() override { return Called("CmdRemoteStop"); }
  uint32_t CmdRemotePause(uint16_t mode) override { return Called("CmdRemotePause"); }
  uint32_t CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes, uint8_t* data) override {
    return Called("CmdModuleBufferRead");
  }
  uint32_t CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                const uint8_t* data) override {
    return Called("CmdModuleBufferWrite");
  }
  uint32_t CmdRemoteReset() override { return Called("CmdRemoteReset"); }
  uint32_t CmdRemoteLatchClear() override { return Called("CmdRemoteLatchClear"); }
#pragma GCC diagnostic pop

 private:
  uint32_t Called(const char* slot) {
    if (first.empty()) first = slot;
    return kHostCode;
  }
};

template <typename Base>
class SlotOverrides : public ::testing::Test {
 protected:
  using Unit = HostOverrides<Base>;

  SlotOverrides() {
    port = FixturePortCreate();
    portRecord.slot[0] = LoadModule("lx36_port_fixture");
    portRecord.slot[1] = port;
    cpuRecord.slot[0] = LoadModule("lx36_cpu_fixture");
    unit = static_cast<Unit*>(lx36::MakeHostUnit<Unit>(&cpuRecord, 0, &portRecord));
  }
  ~SlotOverrides() override {
    unit->Close();
    DeleteUNIT(unit);
    FixturePortDestroy(port);
  }
  void SetUp() override {
    uint8_t record[80] = {};
    record[8] = 0xFF;
    ASSERT_EQ(0u, unit->Open(record));
  }

  FixturePort* port = nullptr;
  PortModule portRecord{};
  CpuModule cpuRecord{};
  Unit* unit = nullptr;
};

using TelkClasses = ::testing::Types<lx36::EtherUnitTelk, lx36::EtherUnitTelkBinary>;
TYPED_TEST_SUITE(SlotOverrides, TelkClasses);

TYPED_TEST(SlotOverrides, OperationsCallTheUnitsOwnSlots) {
  uint16_t words[27] = {};
  uint8_t bytes[16] = {};
  uint32_t code = 0;
  char model[16] = {};
  uint8_t typeCode = 0;
  int32_t size = 0;
  ClockRecord clock{};
  struct Case {
    const char* operation;
    const char* slot;
    std::function<uint32_t(typename TestFixture::Unit&)> call;
  };
  const Case cases[] = {
      {"Confirmation", "CpuAliveCheck", [&](auto& u) { return u.Confirmation(0, &code, model); }},
      // The driver's own body of slot 268, under the host's other slots.
      {"CpuAliveCheck", "DeviceRandomRead",
       [&](auto& u) { return u.lx36::EtherUnitTelk::CpuAliveCheck(&typeCode); }},
      {"StatusInformationRead", "DeviceRead", [&](auto& u) { return u.StatusInformationRead(bytes); }},
      {"ErrorInformationRead", "DeviceRead", [&](auto& u) { return u.ErrorInformationRead(&size, words); }},
      {"RemoteRun", "CmdRemoteRun", [](auto& u) { return u.RemoteRun(nullptr); }},
      {"RemoteStop", "CmdRemoteStop", [](auto& u) { return u.RemoteStop(nullptr); }},
      {"RemotePause", "CmdRemotePause", [](auto& u) { return u.RemotePause(nullptr); }},
      {"RemoteReset", "CmdRemoteReset", [](auto& u) { return u.RemoteReset(nullptr); }},
      {"RemoteLatchClear", "CmdRemoteLatchClear", [](auto& u) { return u.RemoteLatchClear(nullptr); }},
      {"ClockDataRead", "CmdRandomWriteBit", [&](auto& u) { return u.ClockDataRead(&clock); }},
      {"ClockDataWrite", "DeviceWrite", [&](auto& u) { return u.ClockDataWrite(&clock, 0, 0); }},
      {"BufferRead", "CmdBufferMemoryRead", [&](auto& u) { return u.BufferRead(0, 4, words); }},
      {"BufferWrite", "CmdBufferMemoryWrite", [&](auto& u) { return u.BufferWrite(0, 4, words); }},
      {"SpecialUnitDataRead", "CmdModuleBufferRead",
       [&](auto& u) { return u.SpecialUnitDataRead(0, 0, 4, bytes); }},
      {"SpecialUnitDataWrite", "CmdModuleBufferWrite",
       [&](auto& u) { return u.SpecialUnitDataWrite(0, 0, 4, bytes); }},
      {"BreakdownHistoryRead", "FileRead",
       [&](auto& u) { return u.BreakdownHistoryRead(1, "FAULT", &size, bytes); }},
  };
  for (const Case& c : cases) {
    this->unit->first.clear();
    EXPECT_RC(kHostCode, c.call(*this->unit)) << c.operation;
    EXPECT_EQ(c.slot, this->unit->first) << c.operation;
  }
  EXPECT_EQ(0, FixturePortSentCount(this->port));
}

}  // namespace
}  // namespace lx36test
