// The trend's data: devices read at a chosen interval on a thread of its own, the last minutes
// kept, and every new sample handed to the event streams of the pages that watch. The devices
// are registered with the controller's monitor (one registration, owned here), or, read-only,
// read by random reads, which change no controller state (a monitor registration is shared by
// every host of the controller).
//
// Sampling runs only while someone watches: while an event stream is open, and for idleStop
// after the last one closed (or after the plan was made, when no stream opened). Then it pauses
// with its plan kept, and the next stream that opens resumes it.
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

struct SamplerOptions {
  bool readOnly = false;  // sample by random reads, never by a monitor registration
  std::chrono::milliseconds idleStop{30000};
};

class MonitorSampler {
 public:
  static constexpr int64_t kMinIntervalMs = 100, kMaxIntervalMs = 60000;
  static constexpr int64_t kMaxKeepMinutes = 60;
  static constexpr size_t kMaxDevices = 32;
  static constexpr size_t kMaxSubscribers = 8;

  MonitorSampler(ControllerLink& link, const SamplerOptions& options);
  ~MonitorSampler();
  MonitorSampler(const MonitorSampler&) = delete;
  MonitorSampler& operator=(const MonitorSampler&) = delete;

  // Samples plan.devices from now on, in place of what was sampled before (registering them with
  // the controller's monitor unless read-only); the kept samples are dropped. Returns the
  // driver's code (the earlier plan and samples stay when it is not 0); *limit gets the entries
  // one registration may hold (0 read-only).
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

  using Clock = std::chrono::steady_clock;

  void Run();
  void SampleOnce();
  // Under the lock: a plan is set and someone watches, or watched within idleStop.
  bool Sampling(Clock::time_point now) const;
  uint32_t ReadValues(lx36host::Session& session, const MonitorPlan& plan,
                      std::vector<uint16_t>* values) const;
  void Publish(const std::string& event, const nlohmann::json& data);
  nlohmann::json PlanJson() const;

  ControllerLink& link_;
  const SamplerOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  MonitorPlan plan_;
  bool running_ = false;  // a plan is set (Start, until Stop)
  bool shutdown_ = false;
  uint64_t generation_ = 0;  // counts registrations, so a late read of an older one is dropped
  int32_t limit_ = 0;
  std::deque<Sample> samples_;
  nlohmann::json lastError_;
  std::deque<std::pair<uint64_t, std::string>> events_;  // (number, event text)
  uint64_t nextEvent_ = 0;
  size_t subscribers_ = 0;
  Clock::time_point watchedUntil_;  // with no stream open, sampling pauses from here
  std::thread thread_;
};

}  // namespace lx36web

#endif
