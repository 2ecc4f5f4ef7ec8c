// One handle shared by several threads: calls are serialised inside, so every thread sees its
// own values; Lx36Cancel from another thread ends a call that waits. Run under ThreadSanitizer
// by the tsan preset.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "client_fixture.h"
#include "lx36port/port_tcp.h"

namespace clienttest {
namespace {

using ThreadsTest = ClientTest;

TEST_P(ThreadsTest, OneHandleServesSeveralThreads) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 40;
  std::atomic<int> mismatches{0};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::string device = "D" + std::to_string(1000 * t);
      for (int round = 0; round < kRounds; ++round) {
        uint16_t values[20];
        for (uint16_t i = 0; i < 20; ++i) values[i] = static_cast<uint16_t>(t * 10000 + round * 20 + i);
        uint16_t back[20] = {};
        if (Lx36WriteWords(client, device.c_str(), 20, values) != 0 ||
            Lx36ReadWords(client, device.c_str(), 20, back) != 0) {
          ++failures;
          continue;
        }
        for (int i = 0; i < 20; ++i) {
          if (back[i] != values[i]) ++mismatches;
        }
        (void)Lx36IsConnected(client);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(0, failures.load());
  EXPECT_EQ(0, mismatches.load());
}

TEST_P(ThreadsTest, CancelFromAnotherThreadEndsTheWaitingCall) {
  // The response is held back far longer than the test takes; only the cancel can end the wait.
  Lx36Client* slow = OpenAnother("response_timeout=60000");
  ASSERT_NE(nullptr, slow);
  sim->controller.faults().DelayNext(std::chrono::milliseconds(20000));
  std::atomic<bool> done{false};
  std::thread canceller([&] {
    while (!done) {
      Lx36Cancel(slow);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  uint16_t value = 0;
  uint32_t rc = Lx36ReadWords(slow, "D0", 1, &value);
  done = true;
  canceller.join();
  EXPECT_EQ(uint32_t{PortCanceled}, rc) << Lx36ErrorText(rc);
  // The cancel belonged to that call: the next one runs normally.
  sim->controller.faults().Clear();
  EXPECT_CLIENT_RC(0, Lx36ReadWords(slow, "D0", 1, &value));
  Lx36Close(slow);
}

INSTANTIATE_TEST_SUITE_P(Codings, ThreadsTest,
                         ::testing::Values(lx36sim::Coding::kAscii, lx36sim::Coding::kBinary), CodingName);

}  // namespace
}  // namespace clienttest
