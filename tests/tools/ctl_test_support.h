// What the lx36ctl tests share: a simulator served on a free loopback port for --host runs,
// and the check for operations the driver does not perform yet.
#ifndef LX36_TESTS_TOOLS_CTL_TEST_SUPPORT_H
#define LX36_TESTS_TOOLS_CTL_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctl_runner.h"
#include "lx36sim/controller.h"
#include "lx36sim/server.h"

namespace lx36test {

// A simulator in the test process that lx36ctl reaches with --host 127.0.0.1 --port N.
class HostedSimulator {
 public:
  HostedSimulator(lx36sim::Coding coding, bool udp) : controller_(coding), server_(controller_) {
    lx36sim::ServerOptions options;
    options.port = 0;
    options.udp = udp;
    started_ = server_.Start(options, &error_);
    udp_ = udp;
  }
  bool started() const { return started_; }
  const std::string& error() const { return error_; }
  lx36sim::Controller& controller() { return controller_; }
  uint16_t port() const { return server_.port(); }
  void Stop() { server_.Stop(); }

  // The global options that point lx36ctl here, then args.
  std::vector<std::string> Args(const std::string& coding, std::vector<std::string> args) const {
    std::vector<std::string> all{"--host", "127.0.0.1", "--port", std::to_string(port()), coding};
    if (udp_) all.emplace_back("--udp");
    all.insert(all.end(), args.begin(), args.end());
    return all;
  }

 private:
  lx36sim::Controller controller_;
  lx36sim::Server server_;
  bool started_ = false;
  bool udp_ = false;
  std::string error_;
};

// The report of an operation the unit answers with ErrUnsupported: exit code 7, the code named
// on stderr and, with --json, in the error object.
inline void ExpectUnsupportedReport(const CtlResult& r) {
  EXPECT_EQ(kExitUnsupported, r.exitCode);
  EXPECT_TRUE(r.ErrHas("ErrUnsupported (0x01800001")) << r.err;
  if (!r.out.empty()) {
    EXPECT_TRUE(r.Has("\"ok\":false")) << r.out;
    EXPECT_TRUE(r.Has("\"name\":\"ErrUnsupported\"")) << r.out;
  }
}

}  // namespace lx36test

// Driver operations still being built answer ErrUnsupported: the test then checks that
// lx36ctl reports it cleanly and skips the rest.
#define LX36_SKIP_IF_NOT_BUILT(result)                                               \
  do {                                                                               \
    if ((result).exitCode == ::lx36test::kExitUnsupported) {                         \
      ::lx36test::ExpectUnsupportedReport(result);                                   \
      GTEST_SKIP() << "the driver answers ErrUnsupported for this operation so far"; \
    }                                                                                \
  } while (0)

#endif
