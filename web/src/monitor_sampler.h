// The trend's data: devices registered with the controller's monitor (one registration, owned
// here), read at a chosen interval on a thread of its own, the last minutes kept, and every new
// sample handed to the event streams of the pages that watch.
#ifndef LX36WEB_MONITOR_SAMPLER_H
#define LX36WEB_MONITOR_SAMPLER_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "controller_link.h"

namespace lx36web {

struct MonitorPlan {
  std::vector<std::string> devices;
  std::vector<int> valuesPerDevice;  // 2 for a digit-specified device of 5 to 8 digits, else 1
  std::vector<std::string> kinds;    // "bit", "word" ... as the device table names them
  int64_t intervalMs = 1000;
  int64_t keepMinutes = 10;
};

// One event stream's place in the events the sampler has published.
struct MonitorSubscriber {
  uint64_t nextEvent = 0;
};

class MonitorSampler {
 public:
  static constexpr int64_t kMinIntervalMs = 100, kMaxIntervalMs = 60000;
  static constexpr int64_t kMaxKeepMinutes = 60;
  static constexpr size_t kMaxDevices = 32;
  static constexpr size_t kMaxSubscribers = 8;

  explicit MonitorSampler(ControllerLink& link);
  ~MonitorSampler();
  MonitorSampler(const MonitorSampler&) = delete;
  MonitorSampler& operator=(const MonitorSampler&) = delete;

  // Registers plan.devices with the controller's monitor and samples them from now on, in
  // place of what was sampled before; the kept samples are dropped. Returns the driver's code
  // (the earlier registration and samples stay when it is not 0); *limit gets the entries one
  // registration may hold.
  uint32_t Start(const MonitorPlan& plan, int32_t* limit);
  void Stop();
  // Wakes every event stream and ends the sampling thread for good.
  void Shutdown();

  // The plan, the kept samples and the last failure.
  nlohmann::json Snapshot() const;

  // Null when kMaxSubscribers streams are open already.
  std::shared_ptr<MonitorSubscriber> Subscribe();
  void Unsubscribe(const std::shared_ptr<MonitorSubscriber>& subscriber);
  // Waits up to timeout for events after the subscriber's place and appends them as
  // server-sent event text. False once the sampler is shut down.
  bool WaitEvents(MonitorSubscriber& subscriber, std::chrono::milliseconds timeout, std::string* text);

 private:
  struct Sample {
    int64_t timeMs;  // since the epoch
    std::vector<int64_t> values;
  };

  void Run();
  void SampleOnce();
  void Publish(const std::string& event, const nlohmann::json& data);
  nlohmann::json PlanJson() const;

  ControllerLink& link_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  MonitorPlan plan_;
  bool running_ = false;
  bool shutdown_ = false;
  uint64_t generation_ = 0;  // counts registrations, so a late read of an older one is dropped
  int32_t limit_ = 0;
  std::deque<Sample> samples_;
  nlohmann::json lastError_;
  std::deque<std::pair<uint64_t, std::string>> events_;  // (number, event text)
  uint64_t nextEvent_ = 0;
  size_t subscribers_ = 0;
  std::thread thread_;
};

}  // namespace lx36web

#endif
