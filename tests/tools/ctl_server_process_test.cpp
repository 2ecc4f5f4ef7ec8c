// lx36ctl and the lx36sim program as two processes, as a user runs them: the server binds a
// free port and names it on its first line; lx36ctl reaches it with --host and --port.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "ctl_runner.h"
#include "ctl_test_support.h"

namespace lx36test {
namespace {

#if !defined(_WIN32)
// lx36sim started with its stdout on a pipe; stopped by its own process id.
class SimulatorProcess {
 public:
  explicit SimulatorProcess(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const char* dir = std::getenv("LX36_MODULE_DIR");
    std::string program = (dir != nullptr ? std::string(dir) : std::string(".")) + "/lx36sim";
    // Built before the fork: the child only redirects and executes.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execv(program.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[256] = {};
    if (out != nullptr && std::fgets(line, sizeof(line), out) != nullptr) firstLine_ = line;
    if (out != nullptr) std::fclose(out);
    // "listening on 127.0.0.1:PORT (...)"
    size_t colon = firstLine_.find(':');
    if (colon != std::string::npos)
      port_ = static_cast<int>(std::strtol(firstLine_.c_str() + colon + 1, nullptr, 10));
  }
  ~SimulatorProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  int port() const { return port_; }
  const std::string& firstLine() const { return firstLine_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string firstLine_;
};
#endif

TEST(CtlServerProcess, WriteAndReadBackThroughASeparateSimulator) {
#if defined(_WIN32)
  GTEST_SKIP() << "starts lx36sim with fork and exec";
#else
  for (const char* coding : {"--ascii", "--binary"}) {
    for (bool udp : {false, true}) {
      std::vector<std::string> simArgs{"--port", "0", coding};
      if (udp) simArgs.emplace_back("--udp");
      SimulatorProcess sim(simArgs);
      ASSERT_GT(sim.port(), 0) << sim.firstLine();
      std::vector<std::string> common{"--json", "--host", "127.0.0.1", "--port", std::to_string(sim.port()),
                                      coding};
      if (udp) common.emplace_back("--udp");
      auto with = [&](std::vector<std::string> args) {
        args.insert(args.begin(), common.begin(), common.end());
        return RunCtl(args);
      };
      CtlResult write = with({"write", "D100", "1", "2", "0x1F"});
      LX36_SKIP_IF_NOT_BUILT(write);
      ASSERT_EQ(kExitOk, write.exitCode) << coding << udp << write.err;
      CtlResult read = with({"read", "D100", "3"});
      EXPECT_EQ(kExitOk, read.exitCode) << read.err;
      EXPECT_TRUE(read.Has("\"values\":[1,2,31]")) << coding << udp << read.out;
    }
  }
#endif
}

}  // namespace
}  // namespace lx36test
