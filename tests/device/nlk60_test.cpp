// The network-module classes: word devices only, identification by reading "W0", and the
// operations they do not offer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device_test_support.h"

namespace lx36test {
namespace {

bool IsNetworkModule(const UnitClass& c) { return c.counterpart == Counterpart::kNLK60; }

// Members are built in declaration order and h binds to a part of unit, so unit must stay declared
// before h.
class NetworkModule : public ::testing::TestWithParam<UnitClass> {
 protected:
  NetworkModule() : unit(GetParam()), h(unit.h) {}
  SimulatedUnit unit;
  Harness& h;
};
INSTANTIATE_TEST_SUITE_P(Device, NetworkModule, ::testing::ValuesIn(ClassesWhere(IsNetworkModule)),
                         UnitClassName());

TEST_P(NetworkModule, ConfirmationReadsW0AndReportsTheModule) {
  ASSERT_TRUE(unit.sim.model().SetWord("W*", 0, 0x1234));
  StatusInitialize(h.unit, 0);
  uint32_t code = 0xFFFFFFFF;
  char model[12];
  // The '#' fill shows how far the call writes: nine characters and their NUL take 10 of the 12
  // bytes, so the last two must still be '#'.
  std::memset(model, '#', sizeof model);
  ASSERT_RC(0, Confirmation(h.unit, 0, &code, model));
  EXPECT_EQ(40u, code);
  EXPECT_EQ(0, std::memcmp(model, "NX40NLK60\0##", 12));
  EXPECT_EQ(100, h.Status().progressPercent);
  EXPECT_EQ((std::vector<std::string>{"0401/0000 W*0:1"}), unit.Requests());
  ASSERT_RC(0, OpenInitial(h.unit, 0, 0));
  // Requests() hands over what was sent since it was last asked, so this line proves that
  // OpenInitial reads W0 once more instead of relying on the earlier confirmation.
  EXPECT_EQ((std::vector<std::string>{"0401/0000 W*0:1"}), unit.Requests());
}

TEST_P(NetworkModule, ConfirmationOfAStationThatDoesNotAnswer) {
  FixturePortFailNext(h.port, "DataReceive", 0x01239999);
  uint32_t code = 0xFFFFFFFF;
  char model[12] = "untouched";
  EXPECT_RC(0x01239999, Confirmation(h.unit, 0, &code, model));
  // The failure of the port comes back unchanged. The code starts at 0xFFFFFFFF so that its
  // clearing to 0 shows, while the model text must keep what the caller had in it.
  EXPECT_EQ(0u, code);
  EXPECT_STREQ("untouched", model);
}

TEST_P(NetworkModule, OnlyWordDevicesAreAccessed) {
  for (const char* text : {"X0", "M0", "ZR0", "K4M0", "D0.1"}) {
    SCOPED_TRACE(text);
    const CString name(text);
    uint16_t value = 0;
    int32_t countOut = -1;
    EXPECT_RC(ErrDeviceInvalid, DeviceRead(h.unit, &name, 1, &countOut, &value));
    EXPECT_RC(ErrDeviceInvalid, DeviceWrite(h.unit, &name, 1, &countOut, &value));
  }
  // Three blocks whose third names a bit device: not even the first two are read.
  std::vector<DeviceBlock> blocks(3);
  blocks[0].name = "D0";
  blocks[0].count = 2;
  blocks[1].name = "W0";
  blocks[1].count = 2;
  blocks[2].name = "M0";
  blocks[2].count = 1;
  int32_t totalBytes = -1;
  std::vector<uint16_t> values(5);
  EXPECT_RC(ErrDeviceInvalid, DeviceMemoryRead(h.unit, &totalBytes, 3, blocks.data(), values.data()));
  // The total keeps its -1, so the refusal comes before any output is stored.
  EXPECT_EQ(-1, totalBytes);
  EXPECT_RC(ErrDeviceInvalid, DeviceMemoryWrite(h.unit, 3, blocks.data(), values.data()));
  // This count also covers the single reads and writes of the loop above.
  EXPECT_EQ(0, h.SentCount());
  // The word devices themselves behave as on a controller.
  ASSERT_TRUE(unit.sim.model().SetWords("D*", 0, {7, 8}));
  // A count of 2 leaves the M0 block out of the same list. D0 and W0 with two words each make 4
  // words, hence 8 bytes, and the words of D0 come first.
  ASSERT_RC(0, DeviceMemoryRead(h.unit, &totalBytes, 2, blocks.data(), values.data()));
  EXPECT_EQ(8, totalBytes);
  EXPECT_EQ(7, values[0]);
  EXPECT_EQ(8, values[1]);
}

TEST_P(NetworkModule, ServicesOfControllersAreNotOffered) {
  const std::vector<CString> names = Names({"D0"});
  uint16_t value = 0;
  EXPECT_RC(ErrUnsupported, DeviceRandomRead(h.unit, names.data(), 1, 0, 0, 0, &value));
  EXPECT_RC(ErrUnsupported, DeviceRandomWrite(h.unit, names.data(), 1, &value));
  EXPECT_RC(ErrUnsupported, BitDeviceON(h.unit, names.data()));
  EXPECT_RC(ErrUnsupported, BitDeviceOFF(h.unit, names.data()));
  RemoteOperationRecord record{};
  EXPECT_RC(ErrUnsupported, RemoteRun(h.unit, &record));
  ClockRecord clock{};
  EXPECT_RC(ErrUnsupported, ClockDataRead(h.unit, &clock));
  int32_t size = 0;
  EXPECT_RC(ErrUnsupported, FileRead(h.unit, 0, "A", 0, &size, &value));
  // The refusals must come from the driver itself, without asking the station.
  EXPECT_EQ(0, h.SentCount());
}

}  // namespace
}  // namespace lx36test
