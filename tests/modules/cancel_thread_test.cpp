// RequestCancel from a second thread while a long divided read waits on the wire, as a host's
// stop button does: the read ends early with a cancel, and after RequestCancel(0) the unit
// serves again. Runs under ThreadSanitizer too (label threads), which reports any unsynchronised
// access to the cancel flag.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lx36ether/cstring.h"
#include "lx36ether/lx36ether.h"
#include "lx36ether/result_codes.h"
#include "lx36port/port_tcp.h"
#include "lx36sim/controller.h"
#include "lx36sim/server.h"
#include "module_unit.h"

namespace {

class CancelFromThreadTest : public ::testing::TestWithParam<bool> {};

TEST_P(CancelFromThreadTest, EndsALongReadAndLeavesTheUnitUsable) {
  const bool binary = GetParam();
  lx36sim::Controller controller(binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii);
  // Every response waits a little, so that the read of 60 chunks lasts long enough to be cut.
  controller.faults().DelayNext(std::chrono::milliseconds(20), 1000);
  lx36sim::Server server(controller);
  ASSERT_TRUE(server.Start({}));
  ModuleUnit host;
  ASSERT_EQ(0u, host.Open(server.port(), binary));

  constexpr int32_t kWords = 30000;
  std::vector<uint16_t> values(kWords);
  int32_t done = 0;
  const CString name("D0");
  // The cancel comes once the read is seen on the wire, not after a guessed time: a loaded
  // machine may start the read late, or the stopper late.
  std::atomic<bool> readEnded{false};
  std::thread stopper([&] {
    while (!readEnded && controller.LogSnapshot().empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(0u, RequestCancel(host.unit(), 1));
  });
  const uint32_t rc = DeviceRead(host.unit(), &name, kWords, &done, values.data());
  readEnded = true;
  stopper.join();
  EXPECT_TRUE(rc == ErrCanceled || rc == PortCanceled) << std::hex << rc;
  const size_t served = controller.LogSnapshot().size();
  EXPECT_LT(served, 60u) << "the read ran to its end";

  // Withdrawn, the cancel leaves the unit serving again (the port reconnects if it had to).
  ASSERT_EQ(0u, RequestCancel(host.unit(), 0));
  {
    std::lock_guard<std::mutex> lock(controller.mutex());
    controller.faults().Clear();
    controller.model().SetWords("D*", 0, {0x1234, 0x5678});
  }
  uint16_t two[2] = {};
  EXPECT_EQ(0u, DeviceRead(host.unit(), &name, 2, &done, two));
  EXPECT_EQ(0x1234, two[0]);
  EXPECT_EQ(0x5678, two[1]);
}

INSTANTIATE_TEST_SUITE_P(BothCodings, CancelFromThreadTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "Binary" : "Ascii");
                         });

}  // namespace
