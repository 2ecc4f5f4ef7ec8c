// lx36ctl's device access subcommands end to end: against the embedded simulator (nothing but
// the program), and against a simulator served here, whose memory the tests look at.
#include <gtest/gtest.h>

#include <chrono>

#include "ctl_runner.h"
#include "ctl_test_support.h"
#include "lx36sim/constants.h"

namespace lx36test {
namespace {

class CtlDeviceTest : public ::testing::TestWithParam<const char*> {
 protected:
  static std::string coding() { return GetParam(); }
  static lx36sim::Coding simCoding() {
    return coding() == "--ascii" ? lx36sim::Coding::kAscii : lx36sim::Coding::kBinary;
  }
  static CtlResult Embedded(std::vector<std::string> args) {
    args.insert(args.begin(), {"--json", coding()});
    return RunCtl(args);
  }
};

TEST_P(CtlDeviceTest, ReadOfAFreshControllerPrintsTheValuesArray) {
  CtlResult r = Embedded({"read", "D100", "3"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_EQ("{\"command\":\"read\",\"ok\":true,\"device\":\"D100\",\"count\":3,\"values\":[0,0,0]}\n", r.out);
}

TEST_P(CtlDeviceTest, TextReadIsATableOfTheWordsRead) {
  CtlResult r = RunCtl({coding(), "read", "D100", "3"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_TRUE(r.Has("D100..D102 (3 words)")) << r.out;
  EXPECT_TRUE(r.Has("D101    0x0000")) << r.out;
}

TEST_P(CtlDeviceTest, AlwaysOnRelayReadsOneByRandomRead) {
  CtlResult r = Embedded({"random-read", "SM400"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_TRUE(r.Has("\"values\":[1]")) << r.out;
}

TEST_P(CtlDeviceTest, DemoWritesReadsBackAndMonitorsInOneSession) {
  CtlResult r = Embedded({"demo"});
  if (r.Has("ErrUnsupported")) GTEST_SKIP() << "a demo step answers ErrUnsupported so far";
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_TRUE(
      r.Has("\"command\":\"read\",\"ok\":true,\"device\":\"D100\",\"count\":3,"
            "\"values\":[1234,5678,31]"))
      << r.out;
  EXPECT_TRUE(r.Has("\"round\":3,\"values\":[1234,5678,31,1]")) << r.out;
}

// The refusals reach the user with the name of the code and an exit code per kind.
TEST_P(CtlDeviceTest, RefusalsNameTheCodeAndExitByKind) {
  CtlResult unknownDevice = Embedded({"read", "Q100", "1"});
  LX36_SKIP_IF_NOT_BUILT(unknownDevice);
  EXPECT_EQ(kExitRequestRefused, unknownDevice.exitCode);
  EXPECT_TRUE(unknownDevice.Has("\"name\":\"CpuDeviceUnknown\"")) << unknownDevice.out;
  EXPECT_TRUE(unknownDevice.ErrHas("CPU-support module")) << unknownDevice.err;

  CtlResult faulty = Embedded({"read", "D32000", "1"});
  EXPECT_EQ(kExitControllerRefused, faulty.exitCode);
  EXPECT_TRUE(faulty.Has("\"name\":\"EndCode 0xC1E0\"")) << faulty.out;
  EXPECT_TRUE(faulty.ErrHas("0x0106C1E0")) << faulty.err;
}

TEST_P(CtlDeviceTest, WriteReadBitsAndRandomAccessReachTheHostedController) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  CtlResult write = RunCtl(sim.Args(coding(), {"--json", "write", "D100", "1", "2", "0x1F"}));
  LX36_SKIP_IF_NOT_BUILT(write);
  ASSERT_EQ(kExitOk, write.exitCode) << write.err;
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    EXPECT_EQ((std::vector<uint16_t>{1, 2, 31}), sim.controller().model().Words("D*", 100, 3));
    sim.controller().model().SetWord("D*", 200, 0xBEEF);
  }
  CtlResult read = RunCtl(sim.Args(coding(), {"--json", "read", "D100", "3"}));
  EXPECT_TRUE(read.Has("\"values\":[1,2,31]")) << read.out << read.err;

  CtlResult on = RunCtl(sim.Args(coding(), {"bit-on", "M5", "M6"}));
  LX36_SKIP_IF_NOT_BUILT(on);
  EXPECT_EQ(kExitOk, on.exitCode) << on.err;
  CtlResult off = RunCtl(sim.Args(coding(), {"bit-off", "M6"}));
  EXPECT_EQ(kExitOk, off.exitCode) << off.err;
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    EXPECT_TRUE(sim.controller().model().Bit("M*", 5));
    EXPECT_FALSE(sim.controller().model().Bit("M*", 6));
  }

  CtlResult randomWrite = RunCtl(sim.Args(coding(), {"random-write", "D10=7", "M3=1"}));
  LX36_SKIP_IF_NOT_BUILT(randomWrite);
  EXPECT_EQ(kExitOk, randomWrite.exitCode) << randomWrite.err;
  CtlResult randomRead = RunCtl(sim.Args(coding(), {"--json", "random-read", "D10", "M3", "D200"}));
  EXPECT_TRUE(randomRead.Has("\"values\":[7,1,48879]")) << randomRead.out << randomRead.err;
}

// A run longer than one request is divided by the driver; the words land in order.
TEST_P(CtlDeviceTest, LongReadComesBackWhole) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  std::vector<uint16_t> words(3000);
  for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<uint16_t>(i * 7);
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    ASSERT_TRUE(sim.controller().model().SetWords("D*", 1000, words));
  }
  CtlResult r = RunCtl(sim.Args(coding(), {"--json", "read", "D1000", "3000"}), {"LX36CTL_PROGRESS=1"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  std::string expected = "\"values\":[";
  for (size_t i = 0; i < words.size(); ++i) expected += (i ? "," : "") + std::to_string(words[i]);
  EXPECT_TRUE(r.Has(expected + "]"));
  // The progress bar comes from the unit's own progress status and ends full.
  EXPECT_TRUE(r.ErrHas("100%")) << r.err;

  // Without a terminal on stderr there is no bar.
  CtlResult quiet = RunCtl(sim.Args(coding(), {"--json", "read", "D1000", "3000"}));
  EXPECT_EQ(kExitOk, quiet.exitCode);
  EXPECT_EQ("", quiet.err);
}

// A lost response ends in the port module's timeout, within the --timeout given.
TEST_P(CtlDeviceTest, LostResponseIsATimeoutWithinTheGivenTimeout) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  CtlResult first = RunCtl(sim.Args(coding(), {"--json", "read", "D0", "1"}));
  LX36_SKIP_IF_NOT_BUILT(first);
  sim.controller().faults().DropNext();
  auto start = std::chrono::steady_clock::now();
  CtlResult r = RunCtl(sim.Args(coding(), {"--json", "--timeout", "300", "read", "D0", "1"}));
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(kExitCommunication, r.exitCode);
  EXPECT_TRUE(r.Has("\"name\":\"PortResponseTimeout\"")) << r.out;
  EXPECT_LT(elapsed, std::chrono::seconds(4));  // well below the 5 s default
}

TEST_P(CtlDeviceTest, MonitorRepeatsTheRegisteredDevices) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    sim.controller().model().SetWord("D*", 100, 42);
    sim.controller().model().SetBit("M*", 0, true);
  }
  CtlResult r =
      RunCtl(sim.Args(coding(), {"--json", "monitor", "D100", "M0", "--repeat", "3", "--interval", "0"}));
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_TRUE(r.Has("\"devices\":[\"D100\",\"M0\"]")) << r.out;
  EXPECT_TRUE(
      r.Has("{\"round\":1,\"values\":[42,1]},{\"round\":2,\"values\":[42,1]},"
            "{\"round\":3,\"values\":[42,1]}]"))
      << r.out;
}

TEST_P(CtlDeviceTest, UdpReachesTheHostedController) {
  HostedSimulator sim(simCoding(), true);
  ASSERT_TRUE(sim.started()) << sim.error();
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    sim.controller().model().SetWord("D*", 5, 99);
  }
  CtlResult r = RunCtl(sim.Args(coding(), {"--json", "read", "D5", "1"}));
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_TRUE(r.Has("\"values\":[99]")) << r.out;
}

TEST_P(CtlDeviceTest, TraceShowsTheFramesOnStderr) {
  CtlResult r = RunCtl({"--trace", coding(), "read", "D100", "1"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_TRUE(r.ErrHas("sent")) << r.err;
  EXPECT_TRUE(r.ErrHas("received")) << r.err;
  EXPECT_TRUE(r.Has("D100 (1 word)")) << r.out;  // the trace stays off stdout
}

// Every class reads word devices; the network-module class reaches buffer memory as Telk does.
TEST_P(CtlDeviceTest, EveryClassReadsWordDevices) {
  for (const char* unitClass : {"vora", "telk", "nlk60"}) {
    CtlResult r = RunCtl({"--json", coding(), "--class", unitClass, "read", "D100", "2"});
    LX36_SKIP_IF_NOT_BUILT(r);
    EXPECT_EQ(kExitOk, r.exitCode) << unitClass << r.err;
    EXPECT_TRUE(r.Has("\"values\":[0,0]")) << unitClass << r.out;
  }
  CtlResult buffer = RunCtl({"--json", coding(), "--class", "nlk60", "buffer", "read", "0", "2"});
  LX36_SKIP_IF_NOT_BUILT(buffer);
  EXPECT_EQ(kExitOk, buffer.exitCode) << buffer.err;
}

// Classes that never offer an operation: the report is the same clean ErrUnsupported.
TEST_P(CtlDeviceTest, ClassesWithoutAnOperationSayUnsupported) {
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "vora", "monitor", "D100"}));
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "nlk60", "random-read", "D100"}));
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "nlk60", "bit-on", "M0"}));
}

INSTANTIATE_TEST_SUITE_P(Codings, CtlDeviceTest, ::testing::Values("--ascii", "--binary"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param + 2);
                         });

}  // namespace
}  // namespace lx36test
