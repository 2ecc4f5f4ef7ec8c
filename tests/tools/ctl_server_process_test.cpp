// lx36ctl and the lx36sim program as two processes, as a user runs them: the server binds a
// free port and names it on its first line; lx36ctl reaches it with --host and --port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#if !defined(_WIN32)
#include "fixtures/sim_process.h"
#endif

#include "ctl_runner.h"
#include "ctl_test_support.h"

namespace lx36test {
namespace {

TEST(CtlServerProcess, WriteAndReadBackThroughASeparateSimulator) {
#if defined(_WIN32)
  GTEST_SKIP() << "starts lx36sim with posix_spawn";
#else
  for (const char* coding : {"--ascii", "--binary"}) {
    for (bool udp : {false, true}) {
      std::vector<std::string> simArgs{"--port", "0", coding};
      if (udp) simArgs.emplace_back("--udp");
      lx36fixtures::SimProcess sim;
      sim.Start(lx36fixtures::SimProgram(), simArgs);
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
