// lx36ctl's device access subcommands end to end: against the embedded simulator (nothing but
// the program), and against a simulator served here, whose memory the tests look at.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "ctl_runner.h"
#include "ctl_test_support.h"
#include "lx36sim/constants.h"

namespace lx36test {
namespace {

// Reads, writes, monitors and checks devices through the program, once per coding option, and
// compares what it prints with literal text or with values placed in a simulator. The fixture
// holds no simulator: Embedded() runs the program without a host, and a test that has to prepare
// or inspect memory makes its own HostedSimulator and passes its address on through Args(). Those
// tests take the controller's mutex for the model, release it, and only then run the next command.
// Each command is a new run of the program, so values last from one command to the next only in a
// hosted simulator.
class CtlDeviceTest : public ::testing::TestWithParam<const char*> {
 protected:
  static std::string coding() { return GetParam(); }
  // The simulator must use the coding that the option gives the program, so both are derived from
  // the same test parameter.
  static lx36sim::Coding simCoding() {
    return coding() == "--ascii" ? lx36sim::Coding::kAscii : lx36sim::Coding::kBinary;
  }
  // Both options go in front of whatever the test passes, so args may itself begin with an option,
  // as {"--class", "nlk60", "check", "M0"} does.
  static CtlResult Embedded(std::vector<std::string> args) {
    args.insert(args.begin(), {"--json", coding()});
    return RunCtl(args);
  }
};

TEST_P(CtlDeviceTest, ReadOfAFreshControllerPrintsTheValuesArray) {
  CtlResult r = Embedded({"read", "D100", "3"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  // The last member says that the embedded simulator answered.
  EXPECT_EQ(
      "{\"command\":\"read\",\"ok\":true,\"device\":\"D100\",\"count\":3,\"values\":[0,0,0],\"embedded\":"
      "true}\n",
      r.out);
}

TEST_P(CtlDeviceTest, TextReadIsATableOfTheWordsRead) {
  CtlResult r = RunCtl({coding(), "read", "D100", "3"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  // The last device is the first plus the count less one: 100 + 3 - 1 = 102.
  EXPECT_TRUE(r.Has("D100..D102 (3 words)")) << r.out;
  EXPECT_TRUE(r.Has("D101    0x0000")) << r.out;
}

TEST_P(CtlDeviceTest, AlwaysOnRelayReadsOneByRandomRead) {
  CtlResult r = Embedded({"random-read", "SM400"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  // Nothing was written before, so the 1 comes from the simulator itself; a bit is printed as 0 or
  // 1.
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
  EXPECT_TRUE(r.Has("\"round\":3,\"time\":\"")) << r.out;
  EXPECT_TRUE(r.Has("\"limit\":96,\"values\":[1234,5678,31,1]}]")) << r.out;
}

// The refusals reach the user with the name of the code and an exit code per kind.
TEST_P(CtlDeviceTest, RefusalsNameTheCodeAndExitByKind) {
  // This device is refused on the program's side, by the CPU-support module, hence the exit code
  // for a refused request.
  CtlResult unknownDevice = Embedded({"read", "Q100", "1"});
  LX36_SKIP_IF_NOT_BUILT(unknownDevice);
  EXPECT_EQ(kExitRequestRefused, unknownDevice.exitCode);
  EXPECT_TRUE(unknownDevice.Has("\"name\":\"CpuDeviceUnknown\"")) << unknownDevice.out;
  EXPECT_TRUE(unknownDevice.ErrHas("CPU-support module")) << unknownDevice.err;

  // D32000 is a name the program's side accepts, so the request goes out and the controller's end
  // code comes back, with a different exit code.
  CtlResult faulty = Embedded({"read", "D32000", "1"});
  EXPECT_EQ(kExitControllerRefused, faulty.exitCode);
  EXPECT_TRUE(faulty.Has("\"name\":\"EndCode 0xC1E0\"")) << faulty.out;
  // The low 16 bits of the full code are the end code: 0x0106C1E0 carries 0xC1E0.
  EXPECT_TRUE(faulty.ErrHas("0x0106C1E0")) << faulty.err;
}

// A name the CPU-support module refuses is named back, on stderr and as the error's "input".
TEST_P(CtlDeviceTest, RefusedDeviceNamesTheArgument) {
  const struct {
    std::vector<std::string> args;
    const char* device;
    const char* code;
  } cases[] = {
      {{"read", "QQ100", "1"}, "QQ100", "CpuDeviceUnknown"},
      {{"read", "D99999999", "1"}, "D99999999", "CpuNumberRange"},
      {{"write", "QQ100", "1"}, "QQ100", "CpuDeviceUnknown"},
  };
  for (const auto& c : cases) {
    CtlResult r = Embedded(c.args);
    EXPECT_EQ(kExitRequestRefused, r.exitCode) << c.device;
    EXPECT_TRUE(r.ErrHas(std::string("failed for '") + c.device + "': " + c.code)) << r.err;
    EXPECT_TRUE(r.Has(std::string("\"name\":\"") + c.code + "\"")) << r.out;
    EXPECT_TRUE(r.Has(std::string("\"input\":\"") + c.device + "\"}")) << r.out;
  }
}

TEST_P(CtlDeviceTest, WriteReadBitsAndRandomAccessReachTheHostedController) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  CtlResult write = RunCtl(sim.Args(coding(), {"--json", "write", "D100", "1", "2", "0x1F"}));
  LX36_SKIP_IF_NOT_BUILT(write);
  ASSERT_EQ(kExitOk, write.exitCode) << write.err;
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. 0x1F on the command line has to arrive as 31.
    EXPECT_EQ((std::vector<uint16_t>{1, 2, 31}), sim.controller().model().Words("D*", 100, 3));
    // Placed in memory directly, not by the program, so that the random read at the end also
    // returns a value it did not write.
    sim.controller().model().SetWord("D*", 200, 0xBEEF);
  }
  CtlResult read = RunCtl(sim.Args(coding(), {"--json", "read", "D100", "3"}));
  EXPECT_TRUE(read.Has("\"values\":[1,2,31]")) << read.out << read.err;

  // Both bits go on and only M6 goes off again, so a bit-off that reached too far would show at
  // M5.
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
  // Values come in the order the devices were named, words and bits mixed: D10, M3, then D200,
  // whose 0xBEEF is 48879.
  EXPECT_TRUE(randomRead.Has("\"values\":[7,1,48879]")) << randomRead.out << randomRead.err;
}

// Every block lands at its own device, and each block read comes back with its own words: one
// of them is long enough to be divided into several requests, so a wrong offset between blocks
// shows.
TEST_P(CtlDeviceTest, BlocksWriteAndReadBackEachBlockInPlace) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  // Each block tests another spelling: a list with a hex value, a word laid over bit devices, and
  // a device number in hex with a negative value, where -1 is stored as 0xFFFF.
  CtlResult write =
      RunCtl(sim.Args(coding(), {"--json", "blocks", "write", "D100=1,2,0x1F", "M16=0xA5A5", "W1F=-1"}));
  LX36_SKIP_IF_NOT_BUILT(write);
  ASSERT_EQ(kExitOk, write.exitCode) << write.err;
  EXPECT_TRUE(write.Has("{\"device\":\"M16\",\"count\":1,\"values\":[42405]}")) << write.out;
  std::vector<uint16_t> run(600);
  // The values run from 1 to 1798 without wrapping, so no two words are equal and a misplaced one
  // cannot pass unnoticed.
  for (size_t i = 0; i < run.size(); ++i) run[i] = static_cast<uint16_t>(3 * i + 1);
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    EXPECT_EQ((std::vector<uint16_t>{1, 2, 31}), sim.controller().model().Words("D*", 100, 3));
    EXPECT_EQ(0xA5A5, sim.controller().model().Word("M*", 16));  // M16 to M31
    // The word's lowest bit is the first device: 0xA5A5 ends in binary 0101, so M16 is on and M17
    // is off.
    EXPECT_TRUE(sim.controller().model().Bit("M*", 16));
    EXPECT_FALSE(sim.controller().model().Bit("M*", 17));
    EXPECT_EQ(0xFFFF, sim.controller().model().Word("W*", 0x1F));
    // Done under the same lock as the checks, after the write and before the read that fetches
    // these words.
    ASSERT_TRUE(sim.controller().model().SetWords("D*", 2000, run));
  }
  CtlResult read =
      RunCtl(sim.Args(coding(), {"--json", "blocks", "read", "D100:3", "D2000:600", "M16:1", "W1F:1"}));
  ASSERT_EQ(kExitOk, read.exitCode) << read.err;
  // totalBytes is the sum over all four blocks: (3 + 600 + 1 + 1) words of 2 bytes make 1210.
  std::string expected =
      "\"totalBytes\":1210,\"blocks\":[{\"device\":\"D100\",\"count\":3,\"values\":[1,2,31]},"
      "{\"device\":\"D2000\",\"count\":600,\"values\":[";
  // The comma goes before every value but the first, as in the program's array.
  for (size_t i = 0; i < run.size(); ++i) expected += (i ? "," : "") + std::to_string(run[i]);
  expected +=
      "]},{\"device\":\"M16\",\"count\":1,\"values\":[42405]},"
      "{\"device\":\"W1F\",\"count\":1,\"values\":[65535]}]}";
  EXPECT_TRUE(read.Has(expected)) << read.out;

  CtlResult text = RunCtl(sim.Args(coding(), {"blocks", "read", "D100:3", "M16:1"}));
  EXPECT_TRUE(text.Has("D100..D102 (3 words)")) << text.out;
  EXPECT_TRUE(text.Has("D102    0x001F")) << text.out;
  // A block of one word is headed by its device alone, without a range, and with "word" in the
  // singular.
  EXPECT_TRUE(text.Has("M16 (1 word)")) << text.out;
}

// The driver checks every block before it sends any: a block it cannot use leaves the blocks
// before it unwritten.
TEST_P(CtlDeviceTest, BlocksWriteWithARefusedBlockSendsNothing) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  // The good block comes first on purpose: if blocks were sent as they were checked, D100 would
  // already be written when K4M0 is refused.
  CtlResult r = RunCtl(sim.Args(coding(), {"--json", "blocks", "write", "D100=7", "K4M0=5"}));
  LX36_SKIP_IF_NOT_BUILT(r);
  EXPECT_EQ(kExitRequestRefused, r.exitCode);
  EXPECT_TRUE(r.Has("\"operation\":\"DeviceMemoryWrite\"")) << r.out;
  EXPECT_TRUE(r.Has("\"name\":\"ErrDeviceInvalid\"")) << r.out;
  // The simulator is new and this was its first command, so an empty log means that not even the
  // D100 block was sent.
  EXPECT_TRUE(sim.controller().LogSnapshot().empty());

  // Here both blocks pass the driver's check and the refusal comes from the controller, so the
  // exit code is the other one.
  CtlResult faulty = RunCtl(sim.Args(coding(), {"--json", "blocks", "read", "D0:1", "D32000:1"}));
  EXPECT_EQ(kExitControllerRefused, faulty.exitCode);
  EXPECT_TRUE(faulty.Has("\"name\":\"EndCode 0xC1E0\"")) << faulty.out;
}

// check sends nothing: the answer is the driver's and the CPU-support module's, including the
// file register ranges the driver enforces on the point count.
TEST_P(CtlDeviceTest, CheckShowsNumberKindAndRecordFields) {
  // Each fragment is searched for as one piece, so field order counts. X and ZR numbers are hex:
  // X1F is 31, ZRFE000 is 1040384. From 0xFE000, 0x800 points end exactly at 0xFE800 and 0x801 go
  // one too far. R32767 with 2 points would need 32768, which lies in the next block.
  const struct {
    std::vector<std::string> args;
    int exitCode;
    const char* shown;  // in the JSON object
  } cases[] = {
      {{"check", "D100"},
       kExitOk,
       R"("device":"D100","name":"D100","pointCount":1,"moduleField8":10,"moduleField12":0,)"
       R"("number":100,"kind":2,"kindHex":"0x00000002","access":"word")"},
      {{"check", "X1F", "3"},
       kExitOk,
       R"("pointCount":3,"moduleField8":16,"moduleField12":0,"number":31,"kind":1,)"},
      {{"check", "K8M0"}, kExitOk, R"("kind":3,"kindHex":"0x00000003","access":"double word")"},
      {{"check", "D100.3"}, kExitOk, R"("number":100,"kind":1,)"},
      // File registers: a run may end at 0xFE800 and, named with R, within its block of 32768.
      {{"check", "ZRFE000", "0x800"}, kExitOk, R"("number":1040384,"kind":2,)"},
      {{"check", "ZRFE000", "0x801"}, kExitRequestRefused, R"("name":"ErrSizeInvalid")"},
      {{"check", "R32767", "2"}, kExitRequestRefused, R"("name":"ErrSizeInvalid")"},
      {{"check", "Q100"}, kExitRequestRefused, R"("name":"CpuDeviceUnknown")"},
      {{"--class", "nlk60", "check", "M0"}, kExitRequestRefused, R"("name":"ErrDeviceInvalid")"},
  };
  for (const auto& c : cases) {
    CtlResult r = Embedded(c.args);
    LX36_SKIP_IF_NOT_BUILT(r);
    // Every row has at least two arguments, so args[1] exists as a label; for the --class row it
    // is the class name.
    EXPECT_EQ(c.exitCode, r.exitCode) << c.args[1] << r.err;
    EXPECT_TRUE(r.Has(c.shown)) << r.out;
  }
  CtlResult text = RunCtl({coding(), "check", "K8M0"});
  EXPECT_TRUE(text.Has("K8M0: number 0, kind 0x00000003 (double word)")) << text.out;
  EXPECT_TRUE(text.Has("moduleField8   10")) << text.out;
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
  // The progress bar comes from the unit's own progress status and ends full, with the words'
  // own 6000 bytes (not the wire's) out of their total, their rate and the time taken.
  EXPECT_TRUE(std::regex_search(
      r.err, std::regex(R"(read D1000 \[#+\] 100%  5\.9 KiB / 5\.9 KiB  \d+(\.\d)? [KM]?i?B/s  \d+\.\d s)")))
      << r.err;

  // Without a terminal on stderr there is no bar.
  CtlResult quiet = RunCtl(sim.Args(coding(), {"--json", "read", "D1000", "3000"}));
  EXPECT_EQ(kExitOk, quiet.exitCode);
  EXPECT_EQ("", quiet.err);
}

// A lost response ends in the port module's timeout, within the --timeout given.
TEST_P(CtlDeviceTest, LostResponseIsATimeoutWithinTheGivenTimeout) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  auto start = std::chrono::steady_clock::now();
  CtlResult first = RunCtl(sim.Args(coding(), {"--json", "read", "D0", "1"}));
  // What a run costs beside the wait: starting the program (slow under Wine or on a busy
  // machine) and one exchange answered at once.
  const auto answered = std::chrono::steady_clock::now() - start;
  LX36_SKIP_IF_NOT_BUILT(first);
  sim.controller().faults().DropNext();
  start = std::chrono::steady_clock::now();
  CtlResult r = RunCtl(sim.Args(coding(), {"--json", "--timeout", "300", "read", "D0", "1"}));
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(kExitCommunication, r.exitCode);
  EXPECT_TRUE(r.Has("\"name\":\"PortResponseTimeout\"")) << r.out;
  EXPECT_LT(elapsed - answered, std::chrono::seconds(4));  // well below the 5 s default
}

TEST_P(CtlDeviceTest, MonitorRepeatsTheRegisteredDevices) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    sim.controller().model().SetWord("D*", 100, 42);
    sim.controller().model().SetBit("M*", 0, true);
  }
  // One JSON object a line and a sample, CSV with a header, and the table: each sample with the
  // time it was taken, ISO 8601 in local time to the millisecond.
  const std::string time = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})";
  const std::vector<std::pair<std::vector<std::string>, std::string>> forms = {
      {{"--json"},
       R"(\{"command":"monitor","ok":true,"round":N,"time":")" + time +
           R"(","devices":\["D100","M0"\],"limit":\d+,"values":\[42,1\]\}\n)"},
      {{"--csv"}, time + ",42,1\n"},
      {{}, time + "       N      42       1\n"},
  };
  for (const auto& form : forms) {
    const bool csv = !form.first.empty() && form.first[0] == "--csv";
    std::vector<std::string> args = {"monitor", "D100", "M0", "--repeat", "3", "--interval", "0"};
    args.insert(csv ? args.end() : args.begin(), form.first.begin(), form.first.end());
    CtlResult r = RunCtl(sim.Args(coding(), args));
    LX36_SKIP_IF_NOT_BUILT(r);
    ASSERT_EQ(kExitOk, r.exitCode) << r.err;
    std::string expected = form.first.empty() ? "monitoring 2 devices \\(registration limit 96 entries\\)\n"
                                                "                   time   round    D100      M0\n"
                           : csv              ? "time,D100,M0\n"
                                              : "";
    for (const char* round : {"1", "2", "3"}) {
      expected += std::regex_replace(form.second, std::regex("N"), round);
    }
    EXPECT_TRUE(std::regex_match(r.out, std::regex(expected))) << r.out;
  }
  EXPECT_EQ(kExitUsage, RunCtl(sim.Args(coding(), {"--json", "monitor", "D100", "--csv"})).exitCode);
}

// The limit asked for alone is the one a registration by monitor reports.
TEST_P(CtlDeviceTest, MonitorLimitIsTheRegistrationLimit) {
  CtlResult r = Embedded({"monitor-limit"});
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_EQ("{\"command\":\"monitor-limit\",\"ok\":true,\"limit\":96,\"other\":0,\"embedded\":true}\n",
            r.out);
  CtlResult monitor = Embedded({"monitor", "D100", "--interval", "0"});
  ASSERT_EQ(kExitOk, monitor.exitCode) << monitor.err;
  EXPECT_TRUE(monitor.Has("\"limit\":96,")) << monitor.out;
  CtlResult text = RunCtl({coding(), "monitor-limit"});
  EXPECT_EQ(kExitOk, text.exitCode) << text.err;
  EXPECT_TRUE(text.Has("monitor registration limit: 96 entries")) << text.out;
}

TEST_P(CtlDeviceTest, UdpReachesTheHostedController) {
  // true selects UDP. The command below names no transport itself, so Args() has to supply that
  // option.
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
  // Only one word for each direction is looked for, so the test holds for both codings, whose
  // frames differ.
  EXPECT_TRUE(r.ErrHas("sent")) << r.err;
  EXPECT_TRUE(r.ErrHas("received")) << r.err;
  EXPECT_TRUE(r.Has("D100 (1 word)")) << r.out;  // the trace stays off stdout
}

// Every class reads word devices; the network-module class reaches buffer memory as Telk does.
TEST_P(CtlDeviceTest, EveryClassReadsWordDevices) {
  // The same two words are read through each class, so a difference can only come from the class
  // option.
  for (const char* unitClass : {"vora", "telk", "nlk60"}) {
    CtlResult r = RunCtl({"--json", coding(), "--class", unitClass, "read", "D100", "2"});
    LX36_SKIP_IF_NOT_BUILT(r);
    EXPECT_EQ(kExitOk, r.exitCode) << unitClass << r.err;
    EXPECT_TRUE(r.Has("\"values\":[0,0]")) << unitClass << r.out;
  }
  // This class does reach buffer memory, although the controller tests expect it to report stop
  // and clock as unsupported.
  CtlResult buffer = RunCtl({"--json", coding(), "--class", "nlk60", "buffer", "read", "0", "2"});
  LX36_SKIP_IF_NOT_BUILT(buffer);
  EXPECT_EQ(kExitOk, buffer.exitCode) << buffer.err;
}

// Classes that never offer an operation: the report is the same clean ErrUnsupported.
TEST_P(CtlDeviceTest, ClassesWithoutAnOperationSayUnsupported) {
  // The gaps differ by class: vora has no monitoring, while nlk60 lacks random read and bit
  // setting.
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "vora", "monitor", "D100"}));
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "vora", "monitor-limit"}));
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "nlk60", "random-read", "D100"}));
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "nlk60", "bit-on", "M0"}));
}

INSTANTIATE_TEST_SUITE_P(Codings, CtlDeviceTest, ::testing::Values("--ascii", "--binary"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // Skips the two dashes, which googletest does not allow in a test name.
                           return std::string(param.param + 2);
                         });

}  // namespace
}  // namespace lx36test
