// The unit object: construction, open and close, status and progress, cancel, the port
// pass-throughs, through the exported entries with the fixture modules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures/unit_harness.h"

namespace lx36test {
namespace {

class EveryClass : public ::testing::TestWithParam<UnitClass> {};

INSTANTIATE_TEST_SUITE_P(Units, EveryClass, ::testing::ValuesIn(kUnitClasses), UnitClassName());

constexpr int32_t kBatchReadLimit = 3;

// Reads D0 to D2 one word a request; the answer to the request numbered failAt (from 0) is an
// end code, so progress stops at what the requests before it reached.
uint32_t ReadThreeWordsFailingAt(Harness& h, int failAt) {
  FixtureCpuSetLimit(kBatchReadLimit, 1);
  for (int i = 0; i < 3; ++i) h.QueueAnswer(i == failAt ? 0x4A5B : 0, "0001", {0x01, 0x00});
  const CString name("D0");
  int32_t countOut = 0;
  uint16_t values[3] = {};
  const uint32_t result = DeviceRead(h.unit, &name, 3, &countOut, values);
  FixtureCpuReset();
  return result;
}

TEST_P(EveryClass, StatusAfterConstructionAndInitialize) {
  Harness h(GetParam());
  UnitStatus status = h.Status();
  EXPECT_EQ(12u, status.statusCode);
  EXPECT_EQ(0u, status.statusArg);
  EXPECT_EQ(0, status.progressPercent);
  ASSERT_RC(0, h.Open());
  ASSERT_RC(0, DataSend(h.unit, 0, ""));  // progressPercent 100
  EXPECT_RC(0, StatusInitialize(h.unit, 7));
  status = h.Status();
  EXPECT_EQ(12u, status.statusCode);
  EXPECT_EQ(7u, status.statusArg);
  EXPECT_EQ(0, status.progressPercent);
}

// StatusInitialize starts the count afresh: the next operation plans its own requests and
// counts from none, whatever the last one reached.
TEST_P(EveryClass, StatusInitializeStartsProgressAfresh) {
  Harness h(GetParam());
  ASSERT_RC(0, h.Open());
  StatusInitialize(h.unit, 0);
  ASSERT_RC(0, ReadThreeWordsFailingAt(h, -1));
  EXPECT_EQ(100, h.Status().progressPercent);
  StatusInitialize(h.unit, 0);
  EXPECT_RC(EndCodeBase + 0x4A5B, ReadThreeWordsFailingAt(h, 1));
  EXPECT_EQ(33, h.Status().progressPercent);
}

TEST_P(EveryClass, OpenCopiesHeaderFieldsAndClosesCleanly) {
  Harness h(GetParam());
  ASSERT_RC(0, h.Open(0x1F, 0xFF, 0x0010));
  EXPECT_EQ(2176, h.openRecord[76] | (h.openRecord[77] << 8));
  EXPECT_RC(0, Close(h.unit));
  EXPECT_EQ(100, h.Status().progressPercent);
  // A second Close finds no frame buffer.
  EXPECT_RC(ErrNotOpen, Close(h.unit));
}

TEST_P(EveryClass, CloseOfNeverOpenedUnitIsNotOpen) {
  Harness h(GetParam());
  EXPECT_RC(ErrNotOpen, Close(h.unit));
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(EveryClass, FailedPortOpenChangesNothingButTheSizeField) {
  Harness h(GetParam());
  FixturePortFailNext(h.port, "Open", 0x01234567);
  EXPECT_RC(0x01234567u, h.Open(0x1F, 0xFF, 0x0010));
  EXPECT_EQ(2176, h.openRecord[76] | (h.openRecord[77] << 8));
  // Still no frame buffer: Close reports it.
  EXPECT_RC(ErrNotOpen, Close(h.unit));
}

// The header fields of a failed Open are not taken: the next frame still carries those of the
// Open that succeeded.
TEST_P(EveryClass, FailedPortOpenKeepsTheHeaderFieldsInForce) {
  Harness h(GetParam());
  ASSERT_RC(0, h.Open(0x1F, 0xFE, 0x0010));
  FixturePortFailNext(h.port, "Open", 0x01234567);
  EXPECT_RC(0x01234567u, h.Open(0x05, 0x06, 0x1234));
  h.QueueAnswer(0, "0001", {0x01, 0x00});
  const CString name("D0");
  int32_t countOut = 0;
  uint16_t value = 0;
  ASSERT_RC(0, DeviceRead(h.unit, &name, 1, &countOut, &value));
  const std::vector<uint8_t> frame = h.Sent(0);
  if (GetParam().binary) {
    ASSERT_GE(frame.size(), 11u);
    EXPECT_EQ((std::vector<uint8_t>{0x1F, 0xFE}), std::vector<uint8_t>(frame.begin() + 2, frame.begin() + 4));
    EXPECT_EQ((std::vector<uint8_t>{0x10, 0x00}),
              std::vector<uint8_t>(frame.begin() + 9, frame.begin() + 11));
  } else {
    const std::string text(frame.begin(), frame.end());
    EXPECT_EQ("1FFE", text.substr(4, 4));
    EXPECT_EQ("0010", text.substr(18, 4));
  }
}

TEST_P(EveryClass, ReopenKeepsOneBufferAndDeleteReleasesIt) {
  Harness h(GetParam());
  ASSERT_RC(0, h.Open());
  ASSERT_RC(0, h.Open());
  // The sanitizer run proves no buffer leaks when the unit is destroyed while open.
  EXPECT_EQ(0, FixturePortCallCount(h.port, "Close"));
}

TEST_P(EveryClass, FailedPortCloseKeepsTheBuffer) {
  Harness h(GetParam());
  ASSERT_RC(0, h.Open());
  FixturePortFailNext(h.port, "Close", 0x01800777);
  EXPECT_RC(0x01800777u, Close(h.unit));
  EXPECT_EQ(100, h.Status().progressPercent);
  EXPECT_RC(0, Close(h.unit));
}

TEST_P(EveryClass, OpenAllocationFailureKeepsPortOpenWithoutBuffer) {
  // Only a 32-bit process is sure to be refused 0xFFFFFFFE bytes; a 64-bit one may get them.
  if (sizeof(void*) != 4) GTEST_SKIP() << "needs a 32-bit address space";
  Harness h(GetParam());
  FixturePortSetOpenBufferSize(h.port, 0xFFFFFFFEu);
  EXPECT_RC(ErrNoMemory, h.Open());
  EXPECT_RC(ErrNotOpen, Close(h.unit));
}

TEST_P(EveryClass, PingCountBounds) {
  Harness h(GetParam());
  EXPECT_RC(ErrRangeInvalid, EtherPingTest(h.unit, 0, 0, 0, 99, 0));
  EXPECT_RC(ErrRangeInvalid, EtherPingTest(h.unit, 0, 0, 0, 99, 32768));
  EXPECT_EQ(0, FixturePortCallCount(h.port, "ICMPPingTest"));
  EXPECT_RC(0, EtherPingTest(h.unit, 0, 0, 0, 99, 1));
  EXPECT_EQ(99, FixturePortLastArg(h.port, "ICMPPingTest", 0));
  EXPECT_EQ(500, FixturePortLastArg(h.port, "ICMPPingTest", 1));
  EXPECT_RC(0, EtherPingTest(h.unit, 0, 0, 0, 99, 32767));
  EXPECT_EQ(16383500, FixturePortLastArg(h.port, "ICMPPingTest", 1));
}

TEST_P(EveryClass, DataSendAndReceivePassThroughWithArgumentsSwapped) {
  Harness h(GetParam());
  const char data[10] = "123456789";
  RequestCancel(h.unit, 1);  // only frame exchanges look at the flag
  EXPECT_RC(0, DataSend(h.unit, 10, data));
  EXPECT_EQ(reinterpret_cast<intptr_t>(data), FixturePortLastArg(h.port, "DataSend", 0));
  EXPECT_EQ(10, FixturePortLastArg(h.port, "DataSend", 1));
  EXPECT_EQ(100, h.Status().progressPercent);
  h.QueueResponse(std::string("abc"));
  char in[16] = {};
  int32_t length = sizeof in;
  StatusInitialize(h.unit, 0);
  EXPECT_RC(0, DataReceive(h.unit, &length, in));
  EXPECT_EQ(3, length);
  EXPECT_STREQ("abc", in);
  EXPECT_EQ(100, h.Status().progressPercent);
}

TEST_P(EveryClass, PassThroughsReachTheirPortEntries) {
  Harness h(GetParam());
  struct Case {
    const char* entry;
    uint32_t (*call)(void*);
    std::vector<intptr_t> args;  // what the port entry must be given after its handle
  } cases[] = {
      {"Connect", [](void* u) { return Connect(u); }, {}},
      {"Disconnect", [](void* u) { return Disconnect(u); }, {}},
      {"ConnectCom", [](void* u) { return ConnectCom(u); }, {}},
      {"DisconnectCom", [](void* u) { return DisconnectCom(u); }, {}},
      {"PollingResultClear", [](void* u) { return PollingResultClear(u); }, {}},
      {"Cancel", [](void* u) { return RequestCancel(u, 3); }, {3}},
      {"CommModemStatusGet", [](void* u) { return PortStatusRead(u, 3); }, {3}},
      {"CallBackRegist", [](void* u) { return CallBackRegist(u, 3); }, {3}},
      {"PollingReceive", [](void* u) { return PollingReceive(u, 3); }, {3}},
      {"PollingReceiveResultGet",
       [](void* u) { return PollingReceiveResultGet(u, 3, 4, 5, 6); },
       {3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    FixturePortFailNext(h.port, c.entry, 0x01809999);
    EXPECT_RC(0x01809999u, c.call(h.unit)) << c.entry;
    EXPECT_RC(0, c.call(h.unit)) << c.entry;
    EXPECT_EQ(2, FixturePortCallCount(h.port, c.entry)) << c.entry;
    for (size_t i = 0; i < c.args.size(); ++i) {
      EXPECT_EQ(c.args[i], FixturePortLastArg(h.port, c.entry, static_cast<int32_t>(i)))
          << c.entry << " " << i;
    }
  }
}

TEST_P(EveryClass, MissingModuleAndEntryAreReportedAndRetried) {
  Harness h(GetParam());
  void* module = h.portRecord.slot[0];
  h.portRecord.slot[0] = nullptr;
  EXPECT_RC(ErrModuleMissing, Connect(h.unit));
  h.portRecord.slot[0] = module;
  EXPECT_RC(0, Connect(h.unit));
  // A record whose module lacks the entry: the failed look-up is not cached.
  h.portRecord.slot[0] = h.cpuRecord.slot[0];
  EXPECT_RC(ErrEntryMissing, Disconnect(h.unit));
  EXPECT_EQ(nullptr, h.portRecord.slot[8]);
  h.portRecord.slot[0] = module;
  EXPECT_RC(0, Disconnect(h.unit));
  EXPECT_NE(nullptr, h.portRecord.slot[8]);
}

TEST_P(EveryClass, MonitorLimitQueryClearsOther) {
  Harness h(GetParam());
  int32_t limit = 0;
  int32_t other = 55;
  const uint32_t result = DeviceMonitorRegistMaxGet(h.unit, &limit, &other);
  EXPECT_EQ(0, other);
  if (GetParam().counterpart == Counterpart::kVora) {
    EXPECT_RC(ErrUnsupported, result);
  }
}

}  // namespace
}  // namespace lx36test
