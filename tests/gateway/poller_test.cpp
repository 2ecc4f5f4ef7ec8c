// The poller's schedule: pollers started together take their first reads at their shares of
// the period instead of all at the same instant.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "journal_folder.h"
#include "outbox.h"
#include "poller.h"

namespace {

using Clock = std::chrono::steady_clock;

// A controller that answers every read at once and notes when the first one came.
class FirstReadSource : public lx36gate::TagSource {
 public:
  uint32_t Read(std::vector<lx36gate::Reading>* readings) override {
    // One default reading matches the single tag configured in the test below.
    readings->assign(1, {});
    const std::lock_guard<std::mutex> lock(mutex_);
    // The zero time point stands for "not read yet", so later reads leave the first time as it
    // was. The lock is needed because the test calls first() while the pollers are running.
    if (first_ == Clock::time_point{}) first_ = Clock::now();
    return 0;
  }
  bool TypeOf(size_t, lx36gate::TagType* type) const override {
    *type = lx36gate::TagType::kInt16;
    return true;
  }
  uint32_t Write(size_t, double) override { return 0; }
  std::string Detail() const override { return {}; }
  Clock::time_point first() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return first_;
  }

 private:
  std::mutex mutex_;
  Clock::time_point first_{};
};

TEST(GatePoller, PollersStartedTogetherSpreadTheirFirstReadsOverThePeriod) {
  lx36gate_test::JournalFolder folder;
  lx36gate::Journal journal;
  std::string error;
  ASSERT_TRUE(journal.Open(folder.path, 1000, &error)) << error;
  lx36gate::Metrics metrics;
  lx36gate::Broker broker;  // never connected: what the pollers send waits in the journal
  lx36gate::Outbox outbox(&broker, &journal, &metrics);
  lx36gate::Config config;
  lx36gate::ControllerConfig controller;
  controller.name = "plc";
  // With four pollers, a period of 400 ms makes each share 100 ms: the first reads are due no
  // earlier than 0, 100, 200 and 300 ms.
  controller.periodMs = 400;
  controller.tags = {{"v", "D0"}};
  constexpr size_t kPollers = 4;
  // Raw pointers, because each source is moved into its poller. They are read again after Stop, so
  // the pollers must stay alive until the last check.
  std::vector<FirstReadSource*> sources;
  // Declared after the outbox and metrics they point to, so the pollers are destroyed first.
  std::vector<std::unique_ptr<lx36gate::Poller>> pollers;
  for (size_t i = 0; i < kPollers; ++i) {
    auto source = std::make_unique<FirstReadSource>();
    sources.push_back(source.get());
    pollers.push_back(std::make_unique<lx36gate::Poller>(config, controller, std::move(source), &outbox,
                                                         &metrics.Add("plc" + std::to_string(i))));
  }
  // Taken before any Start, so the time spent starting pollers can only lengthen the measured
  // delays and never fails the lower bound.
  const auto start = Clock::now();
  for (size_t i = 0; i < kPollers; ++i) pollers[i]->Start(i, kPollers);
  const auto deadline = start + std::chrono::seconds(10);
  // Waits for the last poller only, since its share ends latest; the deadline keeps a poller that
  // never reads from hanging the test.
  while (sources.back()->first() == Clock::time_point{} && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (auto& p : pollers) p->Stop();
  for (size_t i = 0; i < kPollers; ++i) {
    // An unset time would make the subtraction below meaningless, so it is ruled out first.
    ASSERT_NE(Clock::time_point{}, sources[i]->first()) << "poller " << i << " never read";
    // Only a lower bound is checked, as a loaded machine may read late: poller 3 must not read
    // before 300 ms.
    EXPECT_GE(sources[i]->first() - start, std::chrono::milliseconds(100) * static_cast<int>(i))
        << "poller " << i << " of " << kPollers << " read before its share of the 400 ms period";
  }
}

}  // namespace
