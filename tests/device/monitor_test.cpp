// DeviceMonitorRegist, DeviceMonitorRead and DeviceMonitorRegistMaxGet through the exported
// entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_test_support.h"

namespace lx36test {
namespace {

// Registers lists of devices for monitoring, reads them back and checks return codes, outputs and
// the requests sent. Registering turns names into word entries whose types the unit remembers; a
// later read sends no list and uses those types to turn the answer into values, so it depends on
// the last successful registration. The parameterised tests run on a simulator with known memory,
// the last two on a bare harness. The constant selects the entry limit that tests change in the
// CPU-support fixture.
constexpr int32_t kMonitorLimit = 8;

class Monitor : public ::testing::TestWithParam<UnitClass> {
 protected:
  Monitor() : unit(GetParam()), h(unit.h), model(unit.sim.model()) {
    EXPECT_TRUE(model.SetWords("M*", 0, {0xA5C3, 0x1E2D, 0x3C4B, 0x5A69}));
    EXPECT_TRUE(model.SetWords("D*", 0, {0xABCD, 0x8001, 0x1234}));
  }
  bool NetworkModule() const { return h.unitClass.counterpart == Counterpart::kNLK60; }
  uint32_t Regist(const std::vector<const char*>& names, int32_t* limit) const {
    return DeviceMonitorRegist(h.unit, names.data(), limit, static_cast<int32_t>(names.size()));
  }
  // Returns as many values as the call reports. The buffer has more places than the 96 entries a
  // unit keeps, and the 0xEEEE filling makes a value that was counted but not stored show up in
  // the comparison.
  std::vector<uint16_t> Read() const {
    int32_t points = -1;
    std::vector<uint16_t> values(100, 0xEEEE);
    EXPECT_RC(0, DeviceMonitorRead(h.unit, &points, 0, 0, values.data()));
    // A negative count, such as the initial -1, becomes an empty result instead of a huge size.
    values.resize(points < 0 ? 0 : static_cast<size_t>(points));
    return values;
  }
  uint16_t MWord(uint32_t number) { return model.Word("M*", number); }

  SimulatedUnit unit;
  Harness& h;
  lx36sim::Model& model;
};
INSTANTIATE_TEST_SUITE_P(Device, Monitor, ::testing::ValuesIn(ClassesWhere(OffersMonitor)), UnitClassName());

TEST_P(Monitor, MaxGetReportsTheLimitAndSendsNothing) {
  int32_t limit = -1;
  int32_t other = -1;
  ASSERT_RC(0, DeviceMonitorRegistMaxGet(h.unit, &limit, &other));
  EXPECT_EQ(96, limit);
  EXPECT_EQ(0, other);
  FixtureCpuSetLimit(kMonitorLimit, 10);
  ASSERT_RC(0, DeviceMonitorRegistMaxGet(h.unit, &limit, &other));
  EXPECT_EQ(10, limit);
  // The unit keeps 96 entry types: a larger answer is clipped and reported clipped.
  FixtureCpuSetLimit(kMonitorLimit, 200);
  ASSERT_RC(0, DeviceMonitorRegistMaxGet(h.unit, &limit, &other));
  EXPECT_EQ(96, limit);
  EXPECT_EQ(0, h.SentCount());
}

TEST_P(Monitor, WordDevicesAreRegisteredAndReadAsTheyAre) {
  int32_t limit = 0;
  StatusInitialize(h.unit, 0);
  ASSERT_RC(0, Regist({"D0", "D2", "W10"}, &limit));
  EXPECT_EQ(96, limit);
  EXPECT_EQ(100, h.Status().progressPercent);
  // Stored after registering, because a read has to fetch the current contents. W10 is number
  // 0x10.
  ASSERT_TRUE(model.SetWord("W*", 0x10, 0x5555));
  StatusInitialize(h.unit, 0);
  EXPECT_EQ((std::vector<uint16_t>{0xABCD, 0x1234, 0x5555}), Read());
  EXPECT_EQ(100, h.Status().progressPercent);
  ASSERT_TRUE(model.SetWord("D*", 0, 0x0042));
  EXPECT_EQ((std::vector<uint16_t>{0x0042, 0x1234, 0x5555}), Read());
  // A read frame has an empty body, as the layouts test shows, so the devices logged beside 0802
  // are those the controller kept from the registration.
  EXPECT_EQ((std::vector<std::string>{"0801/0000 D*0:1 D*2:1 W*10:1", "0802/0000 D*0:1 D*2:1 W*10:1",
                                      "0802/0000 D*0:1 D*2:1 W*10:1"}),
            unit.Requests());
}

// Bits yield 0 or 1, digit-specified devices their digits (two values for 5 to 8 digits, a word
// read only to cover the device yields none).
TEST_P(Monitor, EveryKindYieldsItsValues) {
  if (NetworkModule()) GTEST_SKIP() << "word devices only";
  int32_t limit = 0;
  ASSERT_RC(0,
            Regist({"M5", "D1.F", "D1.1", "ZR0", "K2M4", "K4M10", "K5M10", "K6M12", "K8M10", "D2"}, &limit));
  // Ten names make 16 entries: a digit-specified device needs one for each 16-bit block it
  // touches. K4M10 covers M10 to M25 and takes M10 and M25; K6M12 ends at M35 in a third block and
  // takes M12, M28 and M35. D1 appears twice because equal words are not merged.
  EXPECT_EQ((std::vector<std::string>{"0801/0000 M*5:1 D*1:1 D*1:1 ZR0:1 M*4:1 M*10:1 M*25:1 M*10:1 M*26:1 "
                                      "M*12:1 M*28:1 M*35:1 M*10:1 M*26:1 M*41:1 D*2:1"}),
            unit.Requests());
  ASSERT_TRUE(model.SetWord("ZR", 0, 0x7777));
  // The 16 entries give 13 values, since the last entry of K4M10, K6M12 and K8M10 yields none. D1
  // holds 0x8001, so bit F is 1 and bit 1 is 0. K5M10 keeps 4 bits of its upper word and K6M12
  // keeps 8, the rest lying outside the device.
  const std::vector<uint16_t> expected = {static_cast<uint16_t>(MWord(5) & 1),
                                          1,
                                          0,
                                          0x7777,
                                          static_cast<uint16_t>(MWord(4) & 0xFF),
                                          MWord(10),
                                          MWord(10),
                                          static_cast<uint16_t>(MWord(26) & 0xF),
                                          MWord(12),
                                          static_cast<uint16_t>(MWord(28) & 0xFF),
                                          MWord(10),
                                          MWord(26),
                                          0x1234};
  EXPECT_EQ(expected, Read());
}

// Entries are counted against the limit: a 4-digit device across a block boundary takes two.
TEST_P(Monitor, ExactlyTheLimitIsAcceptedOneMoreIsRefusedBeforeSending) {
  FixtureCpuSetLimit(kMonitorLimit, 4);
  int32_t limit = 0;
  // Both lists make 4 entries: K4M10 takes two, the plain words one each. The name added below
  // makes 5.
  const std::vector<const char*> fits = NetworkModule() ? std::vector<const char*>{"D0", "D1", "D2", "D3"}
                                                        : std::vector<const char*>{"K4M10", "D0", "D1"};
  ASSERT_RC(0, Regist(fits, &limit));
  EXPECT_EQ(1u, unit.Requests().size());
  std::vector<const char*> tooMany = fits;
  tooMany.push_back("D5");
  limit = -1;
  EXPECT_RC(ErrSizeInvalid, Regist(tooMany, &limit));
  // The limit is reported although the list is refused, so a caller learns what would fit.
  EXPECT_EQ(4, limit);
  EXPECT_EQ(0u, unit.Requests().size());
}

// A registration that fails for any reason leaves the registration in force intact: its entry
// types keep decoding the words the controller still returns for it.
TEST_P(Monitor, FailedRegistrationKeepsTheRegistrationInForce) {
  int32_t limit = 0;
  ASSERT_RC(0, Regist({"D0", "D1"}, &limit));
  const std::vector<uint16_t> before = Read();
  ASSERT_EQ((std::vector<uint16_t>{0xABCD, 0x8001}), before);
  // Three names against the two in force, so that a count taken over from a refused list would
  // change what Read returns.
  const std::vector<const char*> refused = NetworkModule() ? std::vector<const char*>{"D5", "D6", "D7"}
                                                           : std::vector<const char*>{"M0", "D1.3", "K4M10"};
  unit.sim.faults().EndCodeOnCommand(0x0801, 0x4A5B);
  EXPECT_RC(EndCodeBase + 0x4A5B, Regist(refused, &limit));
  EXPECT_EQ(before, Read());
  FixturePortFailNext(h.port, "DataReceive", 0x01239999);
  EXPECT_RC(0x01239999, Regist(refused, &limit));
  EXPECT_EQ(before, Read());
  // A short answer may belong to a list the controller took; the unit still holds the old
  // count and types, and never decodes with the refused list's.
  unit.sim.faults().TruncateNext(5);
  EXPECT_RC(ErrResponseShort, Regist(refused, &limit));
  // Only the count is compared, as the words may now belong to the refused list; two values
  // instead of three show that the old types are in use.
  EXPECT_EQ(2u, Read().size());
}

TEST_P(Monitor, ReadBeforeAnyRegistrationIsRefused) {
  int32_t points = -1;
  uint16_t value = 0xEEEE;
  EXPECT_RC(ErrMonitorNotRegistered, DeviceMonitorRead(h.unit, &points, 0, 0, &value));
  // points keeps its -1 because nothing is registered; after a registration even a failed read
  // sets it, as FailedReadReportsTheEntriesAndStoresNothing checks.
  EXPECT_EQ(-1, points);
  // A registration of no names reports the limit and registers nothing.
  int32_t limit = 0;
  ASSERT_RC(0, DeviceMonitorRegist(h.unit, nullptr, &limit, 0));
  EXPECT_RC(ErrMonitorNotRegistered, DeviceMonitorRead(h.unit, &points, 0, 0, &value));
  EXPECT_EQ(0, h.SentCount());
}

// A host may ask for the limit between registering and reading; the registration stays.
// Without StatusInitialize neither call counts progress.
TEST_P(Monitor, MaxGetBetweenRegistrationAndReadKeepsTheRegistration) {
  int32_t limit = 0;
  ASSERT_RC(0, Regist({"D0", "D2"}, &limit));
  int32_t other = -1;
  ASSERT_RC(0, DeviceMonitorRegistMaxGet(h.unit, &limit, &other));
  EXPECT_EQ((std::vector<uint16_t>{0xABCD, 0x1234}), Read());
  EXPECT_EQ(0, h.Status().progressPercent);
}

// File register numbers go out in hexadecimal whatever radix the CPU-support module reports.
TEST_P(Monitor, FileRegistersAreRegisteredInHexadecimal) {
  if (NetworkModule()) GTEST_SKIP() << "the network-module classes monitor word devices only";
  // The module is made to report radix 10 for number 0x20. In decimal that would be written 32,
  // which names another register when taken as hexadecimal.
  FixtureCpuOverrideName("ZR20", "ZR", 0x20, 4, 10);
  ASSERT_TRUE(model.SetWord("ZR", 0x20, 0x5678));
  int32_t limit = 0;
  ASSERT_RC(0, Regist({"ZR20"}, &limit));
  EXPECT_EQ((std::vector<uint16_t>{0x5678}), Read());
  EXPECT_EQ("0801/0000 ZR20:1", unit.Requests().front());
}

TEST_P(Monitor, FailedReadReportsTheEntriesAndStoresNothing) {
  int32_t limit = 0;
  ASSERT_RC(0, Regist({"D0", "D1"}, &limit));
  // Cuts the answer too short for two words. points is still set to 2, but the caller's buffer has
  // to stay untouched.
  unit.sim.faults().TruncateNext(13);
  int32_t points = -1;
  std::vector<uint16_t> values(2, 0xEEEE);
  EXPECT_RC(ErrResponseShort, DeviceMonitorRead(h.unit, &points, 0, 0, values.data()));
  EXPECT_EQ(2, points);
  EXPECT_EQ(std::vector<uint16_t>(2, 0xEEEE), values);
}

struct MonitorRefusal {
  const char* label;
  std::vector<const char*> names;
  int32_t count;
  uint32_t expected;
  // Whether the limit output is stored before the refusal, which shows how far the call got.
  bool limitWritten;
};

TEST_P(Monitor, RefusalsComeBeforeSending) {
  FixtureCpuFailName("D7", 0x01234567);
  FixtureCpuOverrideName("ODD", "D*", 5, 7, 10);
  FixtureCpuOverrideName("D-1", "D*", -1, 2, 10);
  // limitWritten pins the order of the checks. D7 ends the call before the limit is stored, a
  // negative device number only after it. A negative count or an unknown kind stops the network
  // modules before that point and the other classes after it.
  std::vector<MonitorRefusal> cases = {
      {"negative count", {"D0"}, -1, ErrSizeInvalid, !NetworkModule()},
      {"name refused by the module", {"D0", "D7"}, 2, 0x01234567, false},
      {"negative device number", {"D-1"}, 1, ErrDeviceInvalid, true},
  };
  if (NetworkModule()) {
    cases.push_back({"bit device", {"D0", "M0"}, 2, ErrDeviceInvalid, false});
    cases.push_back({"file register", {"ZR0"}, 1, ErrDeviceInvalid, false});
    cases.push_back({"kind outside the table", {"ODD"}, 1, ErrDeviceInvalid, false});
  } else {
    cases.push_back({"kind outside the table", {"D0", "ODD"}, 2, ErrDeviceInvalid, true});
  }
  for (const MonitorRefusal& c : cases) {
    SCOPED_TRACE(c.label);
    int32_t limit = -1;
    EXPECT_RC(c.expected, DeviceMonitorRegist(h.unit, c.names.data(), &limit, c.count));
    EXPECT_EQ(c.limitWritten ? 96 : -1, limit);
  }
  EXPECT_EQ(0, h.SentCount());
}

TEST(MonitorOffer, ControllersWithDeviceAccessOnlyHaveNoMonitor) {
  for (const char* unitClass : {"Vora", "BinaryVora"}) {
    Harness h(UnitClassNamed(unitClass));
    // Opened, so that the refusals come from the class and not from a closed unit.
    ASSERT_RC(0, h.Open());
    int32_t limit = -1;
    int32_t other = -1;
    int32_t points = -1;
    EXPECT_RC(ErrUnsupported, DeviceMonitorRegistMaxGet(h.unit, &limit, &other));
    EXPECT_EQ(0, other);
    const char* names[] = {"D0"};
    EXPECT_RC(ErrUnsupported, DeviceMonitorRegist(h.unit, names, &limit, 1));
    uint16_t value = 0;
    EXPECT_RC(ErrUnsupported, DeviceMonitorRead(h.unit, &points, 0, 0, &value));
    EXPECT_EQ(0, h.SentCount());
  }
}

TEST(MonitorFrames, RegistrationAndReadLayouts) {
  for (const char* unitClass : {"Telk", "BinaryTelk"}) {
    SCOPED_TRACE(unitClass);
    Harness h(UnitClassNamed(unitClass));
    ASSERT_RC(0, h.Open());
    const bool binary = h.unitClass.binary;
    // No simulator is attached, so an answer has to be queued before the call that consumes it.
    h.QueueAnswer(0);
    const char* names[] = {"D100", "K5M10"};
    int32_t limit = 0;
    ASSERT_RC(0, DeviceMonitorRegist(h.unit, names, &limit, 2));
    // Two names announce three words, because K5M10 spans M10 to M29 and takes entries at 10 and
    // 26. The double-word count stays 0: the 20 bits are fetched as two words.
    EXPECT_EQ(Request(binary, 0x0801, 0x0000,
                      "0300"
                      "D*000100"
                      "M*000010"
                      "M*000026",
                      {/*words*/ 0x03, /*double words*/ 0x00, 0x64, 0x00, 0x00, 0xA8, 0x0A, 0x00, 0x00, 0x90,
                       0x1A, 0x00, 0x00, 0x90}),
              h.Sent(0));
    h.QueueAnswer(0, "1234ffffabcd", {0x34, 0x12, 0xFF, 0xFF, 0xCD, 0xAB});
    int32_t points = 0;
    std::vector<uint16_t> values(3, 0xEEEE);
    ASSERT_RC(0, DeviceMonitorRead(h.unit, &points, 0, 0, values.data()));
    EXPECT_EQ(Request(binary, 0x0802, 0x0000, "", {}), h.Sent(1));
    EXPECT_EQ(3, points);
    // Of the third word, 0xABCD, only the low four bits belong to K5M10 (M26 to M29), which leaves
    // 0x000D.
    EXPECT_EQ((std::vector<uint16_t>{0x1234, 0xFFFF, 0x000D}), values);
  }
}

}  // namespace
}  // namespace lx36test
