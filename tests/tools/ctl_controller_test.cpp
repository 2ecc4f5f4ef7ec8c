// lx36ctl's controller subcommands end to end: identification, status, error information,
// remote operations, clock, buffer memory and module memory, against a simulator served here
// (whose state the tests inspect) and against the embedded one.
#include <gtest/gtest.h>

#include "ctl_runner.h"
#include "ctl_test_support.h"
#include "lx36sim/constants.h"

namespace lx36test {
namespace {

// Runs lx36ctl once per coding option for each case and checks three things against each other:
// its exit code, the text it prints and the state of the simulated controller. Every test object
// owns a fresh HostedSimulator, so what one command leaves in the model is what the next command
// of the same test meets. Hosted() leads the program to that simulator, while a plain RunCtl with
// only the coding option leaves it untouched. The model is set up or inspected under the
// controller's mutex, and that lock is given up before a further command is run.
class CtlControllerTest : public ::testing::TestWithParam<const char*> {
 protected:
  // A fatal failure in SetUp keeps googletest from running the test body, so no command is sent to
  // a port that nobody serves.
  void SetUp() override { ASSERT_TRUE(sim_.started()) << sim_.error(); }
  static std::string coding() { return GetParam(); }
  // The std::string makes == compare the text, not two pointers. Anything but "--ascii" selects
  // binary.
  static lx36sim::Coding SimCoding(const char* coding) {
    return std::string(coding) == "--ascii" ? lx36sim::Coding::kAscii : lx36sim::Coding::kBinary;
  }
  // args is a copy, so the insertion stays here. --json goes in front of the subcommand: {"stop"}
  // becomes {"--json", "stop"} before Args() adds the coding.
  CtlResult Hosted(std::vector<std::string> args) {
    args.insert(args.begin(), "--json");
    return RunCtl(sim_.Args(coding(), args));
  }
  // Hands out a reference into the running simulator; hold mutex() for as long as it is used.
  lx36sim::Model& model() { return sim_.controller().model(); }
  std::mutex& mutex() { return sim_.controller().mutex(); }

  // Built before SetUp, which then checks that it started. It must use the same coding as the
  // option Hosted() passes.
  HostedSimulator sim_{SimCoding(GetParam()), false};
};

TEST_P(CtlControllerTest, IdentifyReportsModelAndCpuType) {
  CtlResult r = RunCtl({"--json", coding(), "identify"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  // One search string covers all three fields, so their order counts too; 33 and 0x21 are the same
  // number.
  EXPECT_TRUE(r.Has("\"cpuType\":33,\"cpuTypeHex\":\"0x21\",\"model\":\"T4RCPU\"")) << r.out;
}

// The start-up check asks the controller as identify does, so it reaches the hosted one.
TEST_P(CtlControllerTest, IdentifyInitialReportsThatTheControllerAnswers) {
  // Taken before the command so that the comparison below shows exactly one new log entry, not
  // merely a log that is not empty.
  const size_t logged = sim_.controller().LogSnapshot().size();
  CtlResult r = Hosted({"identify", "--initial"});
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_TRUE(r.Has("\"command\":\"identify\",\"ok\":true,\"operation\":\"OpenInitial\"")) << r.out;
  EXPECT_EQ(logged + 1, sim_.controller().LogSnapshot().size());
  // This run does not go to the hosted simulator, so its port is not known here and the expected
  // text stops at the colon.
  CtlResult text = RunCtl({coding(), "identify", "--initial"});
  EXPECT_EQ(kExitOk, text.exitCode) << text.err;
  EXPECT_TRUE(text.Has("OpenInitial: the controller at 127.0.0.1:")) << text.out;
  // The model name belongs to plain identify; the start-up check must not print it.
  EXPECT_FALSE(text.Has("T4RCPU")) << text.out;
}

TEST_P(CtlControllerTest, RemoteOperationsChangeTheHostedControllersState) {
  CtlResult stop = Hosted({"--yes", "stop"});
  LX36_SKIP_IF_NOT_BUILT(stop);
  ASSERT_EQ(kExitOk, stop.exitCode) << stop.err;
  {
    // The inner block releases the lock before the status command needs the controller.
    std::lock_guard<std::mutex> lock(mutex());
    EXPECT_EQ(lx36sim::RunState::kStop, model().runState());
  }
  CtlResult status = Hosted({"status"});
  // A skip here would lose the remaining checks, so an unsupported status is only passed over.
  if (status.exitCode != kExitUnsupported) {
    EXPECT_EQ(kExitOk, status.exitCode) << status.err;
    EXPECT_TRUE(status.Has("\"state\":\"STOP\"")) << status.out;
  }
  // Reset and latch clear are accepted in STOP only, pause in RUN only.
  CtlResult refused = Hosted({"--yes", "pause"});
  EXPECT_EQ(kExitControllerRefused, refused.exitCode);
  EXPECT_TRUE(refused.Has("\"name\":\"EndCode 0xC10A\"")) << refused.out;
  // The order matters: still in STOP, reset and latch-clear are accepted; run then leaves STOP,
  // which pause needs.
  EXPECT_EQ(kExitOk, Hosted({"reset", "--yes"}).exitCode);
  EXPECT_EQ(kExitOk, Hosted({"--yes", "latch-clear"}).exitCode);
  EXPECT_EQ(kExitOk, Hosted({"--yes", "run", "--clear", "0"}).exitCode);
  EXPECT_EQ(kExitOk, Hosted({"--yes", "pause", "--mode", "3"}).exitCode);
  std::lock_guard<std::mutex> lock(mutex());
  EXPECT_EQ(lx36sim::RunState::kPause, model().runState());
  // The simulator is new for this test, so 1 means the command took effect exactly once.
  EXPECT_EQ(1, model().resetCount());
  EXPECT_EQ(1, model().latchClearCount());
}

// A run state or switch value the driver maps to no code is shown as unknown, not as RUN.
TEST_P(CtlControllerTest, StatusShowsAnUnmappedStateAsUnknown) {
  CtlResult write = Hosted({"write", "SD203", "7"});
  LX36_SKIP_IF_NOT_BUILT(write);
  ASSERT_EQ(kExitOk, write.exitCode) << write.err;
  ASSERT_EQ(kExitOk, Hosted({"write", "SD200", "9"}).exitCode);
  CtlResult status = Hosted({"status"});
  ASSERT_EQ(kExitOk, status.exitCode) << status.err;
  // Neither 7 nor 9 has a mapping, so both codes come out as 65535, which is 0xFFFF.
  EXPECT_TRUE(status.Has("\"state\":\"unknown\",\"stateCode\":65535,\"switchCode\":65535")) << status.out;
  CtlResult text = RunCtl(sim_.Args(coding(), {"status"}));
  EXPECT_TRUE(text.Has("unknown")) << text.out;
  EXPECT_FALSE(text.Has("RUN")) << text.out;
}

// The record goes with the request, so the driver's own checks refuse what the user typed,
// before anything is sent.
TEST_P(CtlControllerTest, RemoteRecordValuesAreCheckedByTheDriver) {
  // No --host is given, so run needs no --yes here. The exit code is the one for a refused
  // request, unlike the controller's own refusal of pause in STOP.
  CtlResult badMode = RunCtl({"--json", coding(), "run", "--mode", "2"});
  LX36_SKIP_IF_NOT_BUILT(badMode);
  EXPECT_EQ(kExitRequestRefused, badMode.exitCode);
  EXPECT_TRUE(badMode.Has("\"name\":\"ErrModeInvalid\"")) << badMode.out;
  CtlResult badClear = RunCtl({"--json", coding(), "run", "--clear", "3"});
  EXPECT_EQ(kExitRequestRefused, badClear.exitCode);
  EXPECT_TRUE(badClear.Has("\"name\":\"ErrClearModeInvalid\"")) << badClear.out;
}

TEST_P(CtlControllerTest, ClockSetThenReadGivesTheTimeBack) {
  CtlResult set = Hosted({"clock", "set", "2026-12-22T17:30:45"});
  LX36_SKIP_IF_NOT_BUILT(set);
  ASSERT_EQ(kExitOk, set.exitCode) << set.err;
  {
    std::lock_guard<std::mutex> lock(mutex());
    const lx36sim::ClockData& clock = model().clock();
    // Each field holds its two decimal digits as hex digits: 2026 is kept as 0x26, and minute 30
    // as 0x30, which is 48 and not 30.
    EXPECT_EQ(0x26, clock.year);
    EXPECT_EQ(0x12, clock.month);
    EXPECT_EQ(0x22, clock.day);
    EXPECT_EQ(0x17, clock.hour);
    EXPECT_EQ(0x30, clock.minute);
    EXPECT_EQ(0x45, clock.second);
    // The command line names no weekday, so it has to be worked out from the date.
    EXPECT_EQ(2, clock.dayOfWeek);  // a Tuesday
  }
  CtlResult read = Hosted({"clock"});
  ASSERT_EQ(kExitOk, read.exitCode) << read.err;
  EXPECT_TRUE(read.Has("\"valid\":true,\"time\":\"2026-12-22T17:30:45\",\"dayName\":\"Tuesday\""))
      << read.out;
  // The time set depends on the host, so only the exit code can be compared.
  EXPECT_EQ(kExitOk, Hosted({"clock", "set"}).exitCode);  // from the host clock
}

TEST_P(CtlControllerTest, RefusedClockSettingIsTheControllersRefusal) {
  {
    std::lock_guard<std::mutex> lock(mutex());
    model().SetRefuseClockSetting(true);
  }
  CtlResult r = Hosted({"clock", "set", "2026-01-01T00:00:00"});
  LX36_SKIP_IF_NOT_BUILT(r);
  EXPECT_EQ(kExitControllerRefused, r.exitCode);
  EXPECT_TRUE(r.Has("\"name\":\"ErrClockSetRefused\"")) << r.out;
}

TEST_P(CtlControllerTest, ErrorInformationIsTheTwentySevenWordsFromSD0) {
  {
    std::lock_guard<std::mutex> lock(mutex());
    // The first and the last of the 27 words are marked, so a shifted or shortened read shows at
    // one end.
    model().SetWord("SD", 0, 0x1234);
    model().SetWord("SD", 26, 7);
  }
  CtlResult r = Hosted({"errors"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  // 27 words of 2 bytes are 54 bytes; 0x1234 prints as 4660. The bracket after 7 below proves that
  // SD26 is the last word.
  EXPECT_TRUE(r.Has("\"size\":54,\"values\":[4660,")) << r.out;
  EXPECT_TRUE(r.Has(",7]")) << r.out;
}

TEST_P(CtlControllerTest, BufferMemoryWriteAndReadBack) {
  CtlResult write = Hosted({"buffer", "write", "0x100", "1", "2", "0xFFFF"});
  LX36_SKIP_IF_NOT_BUILT(write);
  ASSERT_EQ(kExitOk, write.exitCode) << write.err;
  {
    std::lock_guard<std::mutex> lock(mutex());
    EXPECT_EQ(1, model().BufferWord(0x100));
    // Addresses count words here: the third value, given at 0x100, is at 0x102.
    EXPECT_EQ(0xFFFF, model().BufferWord(0x102));
  }
  CtlResult read = Hosted({"buffer", "read", "0x100", "3"});
  ASSERT_EQ(kExitOk, read.exitCode) << read.err;
  EXPECT_TRUE(read.Has("\"address\":256,\"count\":3,\"values\":[1,2,65535]")) << read.out;
}

TEST_P(CtlControllerTest, ModuleMemoryWriteAndReadBackAsLittleEndianWords) {
  CtlResult write = Hosted({"module", "write", "3", "0x10", "0x1234", "0xABCD"});
  LX36_SKIP_IF_NOT_BUILT(write);
  ASSERT_EQ(kExitOk, write.exitCode) << write.err;
  {
    std::lock_guard<std::mutex> lock(mutex());
    // Addresses count bytes here, low byte first: 0x1234 gives 34 at 0x10 and 12 at 0x11, then
    // 0xABCD gives CD at 0x12 and AB at 0x13.
    EXPECT_EQ(0x34, model().ModuleByte(3, 0x10));
    EXPECT_EQ(0x12, model().ModuleByte(3, 0x11));
    EXPECT_EQ(0xAB, model().ModuleByte(3, 0x13));
  }
  CtlResult read = Hosted({"module", "read", "3", "0x10", "2"});
  ASSERT_EQ(kExitOk, read.exitCode) << read.err;
  // The count of 2 is in words, so four bytes come back: 52, 18, 205, 171 are 34 12 CD AB in hex.
  EXPECT_TRUE(read.Has("\"values\":[4660,43981],\"bytes\":[52,18,205,171]")) << read.out;
  CtlResult text = RunCtl(sim_.Args(coding(), {"module", "read", "3", "0x10", "2"}));
  EXPECT_TRUE(text.Has("00000010  34 12 CD AB")) << text.out;
}

TEST_P(CtlControllerTest, ClassesWithoutControllerServicesSayUnsupported) {
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "vora", "identify"}));
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "vora", "identify", "--initial"}));
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "vora", "buffer", "read", "0", "1"}));
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "nlk60", "stop"}));
  ExpectUnsupportedReport(RunCtl({"--json", coding(), "--class", "nlk60", "clock"}));
}

INSTANTIATE_TEST_SUITE_P(Codings, CtlControllerTest, ::testing::Values("--ascii", "--binary"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // Test names may not contain dashes, so the leading two are skipped:
                           // "--ascii" becomes "ascii".
                           return std::string(param.param + 2);
                         });

}  // namespace
}  // namespace lx36test
