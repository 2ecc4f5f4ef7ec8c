// lx36ctl says where it is and what went wrong: the embedded simulator named when it serves,
// --port alone meaning that port on this machine, a hint at the other coding when the peer
// does not speak the one asked for, and monitor samples that reach a pipe as they are taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctl_runner.h"
#include "ctl_test_support.h"

#if !defined(_WIN32)
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace lx36test {
namespace {

class CtlReportTest : public ::testing::TestWithParam<std::string> {
 protected:
  static const std::string& coding() { return GetParam(); }
  static lx36sim::Coding simCoding() {
    return coding() == "--ascii" ? lx36sim::Coding::kAscii : lx36sim::Coding::kBinary;
  }
};

TEST_P(CtlReportTest, TheEmbeddedSimulatorIsNamedWhenItServesAndOnlyThen) {
  CtlResult embedded = RunCtl({"--json", coding(), "read", "D0", "1"});
  ASSERT_EQ(kExitOk, embedded.exitCode) << embedded.err;
  EXPECT_TRUE(embedded.ErrHas("lx36ctl: no --host or --port: the embedded simulator serves at 127.0.0.1:"))
      << embedded.err;
  EXPECT_TRUE(embedded.Has(",\"embedded\":true}\n")) << embedded.out;
  CtlResult failed = RunCtl({"--json", coding(), "read", "Q0", "1"});
  EXPECT_TRUE(failed.Has(",\"embedded\":true}\n")) << failed.out;

  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  CtlResult hosted = RunCtl(sim.Args(coding(), {"--json", "read", "D0", "1"}));
  ASSERT_EQ(kExitOk, hosted.exitCode) << hosted.err;
  EXPECT_EQ("", hosted.err);
  EXPECT_FALSE(hosted.Has("embedded")) << hosted.out;
}

// --port without --host is that port on 127.0.0.1: a controller there, which changes need --yes
// for, never a simulator of lx36ctl's own.
TEST_P(CtlReportTest, PortAloneMeansThatPortOnThisMachine) {
  HostedSimulator sim(simCoding(), false);
  ASSERT_TRUE(sim.started()) << sim.error();
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    sim.controller().model().SetWord("D*", 100, 4242);
  }
  const std::string port = std::to_string(sim.port());
  CtlResult read = RunCtl({"--port", port, coding(), "--json", "read", "D100", "1"});
  ASSERT_EQ(kExitOk, read.exitCode) << read.err;
  EXPECT_TRUE(read.Has("\"values\":[4242]}\n")) << read.out;
  EXPECT_FALSE(read.ErrHas("embedded")) << read.err;
  CtlResult run = RunCtl({"--port", port, coding(), "run"});
  EXPECT_EQ(kExitNeedsConfirmation, run.exitCode) << run.err;
  EXPECT_TRUE(run.ErrHas("at 127.0.0.1; add --yes")) << run.err;
}

// ASCII requests to a binary peer end in a closed connection, binary ones to an ASCII peer in a
// response too long for the room: before any answer came, either points at the other coding.
TEST_P(CtlReportTest, APeerOfTheOtherCodingGetsAHint) {
  const bool ascii = coding() == "--ascii";
  HostedSimulator sim(ascii ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii, false);
  ASSERT_TRUE(sim.started()) << sim.error();
  CtlResult r = RunCtl(sim.Args(coding(), {"--json", "--timeout", "2000", "read", "D0", "1"}));
  EXPECT_EQ(kExitCommunication, r.exitCode) << r.err;
  const std::string other = ascii ? "--binary" : "--ascii";
  EXPECT_TRUE(r.ErrHas("lx36ctl: hint: the peer may speak " + std::string(ascii ? "binary" : "ASCII") +
                       " coding: try " + other))
      << r.err;
  EXPECT_TRUE(r.Has("\"hint\":\"the peer may speak")) << r.out;
}

#if !defined(_WIN32)
// lx36ctl --json monitor D0 until Ctrl-C, a sample a minute, its stdout on a pipe; as user uid
// (0: this one) and with LX36_KEYWORDS set to keywords when not null.
class RunningMonitor {
 public:
  RunningMonitor(const std::string& coding, uid_t uid, const char* keywords) {
    int out[2];
    if (pipe(out) != 0) return;
    const std::string program = CtlProgramPath();
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      if (keywords != nullptr) setenv("LX36_KEYWORDS", keywords, 1);
      if (uid != 0 && (setgroups(0, nullptr) != 0 || setgid(uid) != 0 || setuid(uid) != 0)) _exit(126);
      execl(program.c_str(), program.c_str(), "--json", coding.c_str(), "monitor", "D0", "--repeat", "0",
            "--interval", "60000", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
  }
  ~RunningMonitor() {
    Stop();
    if (out_ >= 0) close(out_);
  }

  pid_t pid() const { return pid_; }

  // The first line of stdout, waiting at most 10 s for it.
  std::string FirstLine() const {
    std::string line;
    pollfd ready{out_, POLLIN, 0};
    char c = 0;
    while (line.find('\n') == std::string::npos && poll(&ready, 1, 10000) == 1 && read(out_, &c, 1) == 1) {
      line += c;
    }
    return line;
  }

  // Ctrl-C, then the exit status (-1 when it was not running).
  int Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGINT);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

// Each sample is on the pipe as soon as it is taken, long before the next one (a minute later).
TEST_P(CtlReportTest, MonitorSamplesReachAPipeAsTheyAreTaken) {
  RunningMonitor monitor(coding(), 0, nullptr);
  ASSERT_GT(monitor.pid(), 0);
  const std::string line = monitor.FirstLine();
  EXPECT_EQ(0u, line.find("{\"command\":\"monitor\",\"ok\":true,\"round\":1,\"time\":\"")) << line;
  const int status = monitor.Stop();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "Ctrl-C ends monitor cleanly";
}

#if defined(__linux__)
// While keywords may be loaded lx36ctl is not dumpable, which shows as its /proc files belonging
// to root instead of to the user it runs as (a user other than root, so that the two differ).
TEST(CtlKeywords, LoadedKeywordsKeepLx36ctlOutOfCoreDumps) {
  const uid_t user = geteuid() == 0 ? 65534 : 0;
  const uid_t runsAs = user != 0 ? user : geteuid();
  for (const char* keywords : {static_cast<const char*>(nullptr), "1=123456"}) {
    RunningMonitor monitor("--ascii", user, keywords);
    ASSERT_GT(monitor.pid(), 0);
    ASSERT_NE("", monitor.FirstLine()) << "lx36ctl did not start as user " << runsAs;
    struct stat status {};
    ASSERT_EQ(0, stat(("/proc/" + std::to_string(monitor.pid()) + "/environ").c_str(), &status));
    EXPECT_EQ(keywords != nullptr ? 0 : runsAs, status.st_uid)
        << (keywords != nullptr ? keywords : "no keywords");
  }
}
#endif
#endif

INSTANTIATE_TEST_SUITE_P(Codings, CtlReportTest, ::testing::Values("--ascii", "--binary"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param.substr(2);
                         });

}  // namespace
}  // namespace lx36test
