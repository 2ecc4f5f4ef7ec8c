/*
 * Samples a controller's devices on one thread and turns plans, samples and errors into numbered
 * events that the streams wait for. Start, Stop, Subscribe and Unsubscribe change the state under
 * mutex_; Run reacts to it, and SampleOnce reads through the link and publishes the result. Where
 * both locks are needed, the link's is taken first and mutex_ inside it, so Run must let go of
 * mutex_ before a read or it could deadlock with Start.
 */
#include "monitor_sampler.h"

#include <algorithm>

#include "api_reply.h"
#include "lx36ether/lx36ether.h"
#include "random_read.h"

namespace lx36web {
namespace {

using Json = nlohmann::json;

// Events kept for streams that fell behind; a stream further behind skips to the newest.
constexpr size_t kKeptEvents = 256;
// The unit keeps at most 96 monitor entries; a read is offered generously more room.
constexpr size_t kValueRoom = 1024;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// thread_ is declared last in the class, so the other members exist before Run starts using them.
MonitorSampler::MonitorSampler(ControllerLink& link, const SamplerOptions& options)
    : link_(link), options_(options), thread_([this] { Run(); }) {}

MonitorSampler::~MonitorSampler() { Shutdown(); }

// May be called again, as the destructor does; joinable() then skips the join. Setting the flag
// under the mutex keeps a waiter from missing it between its test and its sleep.
void MonitorSampler::Shutdown() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    shutdown_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

uint32_t MonitorSampler::Start(const MonitorPlan& plan, int32_t* limit) {
  std::vector<const char*> names;
  names.reserve(plan.devices.size());
  for (const std::string& device : plan.devices) names.push_back(device.c_str());
  *limit = 0;
  // The registration and the switch to the new plan happen under the link's lock, so no read
  // of the old plan's sampling can come between them.
  return link_.Use([&](lx36host::Session& session) {
    uint32_t rc = 0;
    if (!options_.readOnly) {
      rc = Lx36MonitorRegister(session.client(), names.data(), static_cast<int32_t>(names.size()));
      if (rc == 0) rc = Lx36MonitorLimit(session.client(), limit);
    }
    if (rc != 0) return rc;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      plan_ = plan;
      limit_ = *limit;
      running_ = true;
      watchedUntil_ = Clock::now() + options_.idleStop;
      ++generation_;
      samples_.clear();
      lastError_ = nullptr;
      Publish("plan", PlanJson());
    }
    changed_.notify_all();
    return rc;
  });
}

bool MonitorSampler::Sampling(Clock::time_point now) const {
  return running_ && (subscribers_ > 0 || now < watchedUntil_);
}

// Changes only this side: no call goes to the controller, and the plan and samples stay for
// Snapshot.
void MonitorSampler::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    ++generation_;
    Publish("plan", PlanJson());
  }
  changed_.notify_all();
}

// Call with mutex_ held. 'running' here means sampling now, unlike running_: a plan nobody has
// watched for longer than idleStop shows running false and paused true.
Json MonitorSampler::PlanJson() const {
  auto now = Clock::now();
  bool sampling = Sampling(now);
  Json plan = {{"running", sampling},
               {"paused", running_ && !sampling},
               {"devices", plan_.devices},
               {"kinds", plan_.kinds},
               {"intervalMs", plan_.intervalMs},
               {"keepMinutes", plan_.keepMinutes},
               {"limit", limit_},
               {"reads", options_.readOnly ? "DeviceRandomRead" : "DeviceMonitorRead"},
               {"viewers", subscribers_},
               {"idleStopMs", options_.idleStop.count()}};
  // Sampling was tested with the same now, so the remaining time cannot be negative.
  if (sampling && subscribers_ == 0) {
    plan["stopsInMs"] = std::chrono::duration_cast<std::chrono::milliseconds>(watchedUntil_ - now).count();
  }
  return plan;
}

Json MonitorSampler::Snapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  Json body = PlanJson();
  Json samples = Json::array();
  for (const Sample& sample : samples_) samples.push_back({{"t", sample.timeMs}, {"values", sample.values}});
  body["samples"] = std::move(samples);
  body["error"] = lastError_;
  return body;
}

// Call with mutex_ held. Numbers rise by one and are not reused, so a stream's place keeps its
// meaning when old events are dropped.
void MonitorSampler::Publish(const std::string& event, const Json& data) {
  events_.emplace_back(nextEvent_++, "event: " + event + "\ndata: " + data.dump() + "\n\n");
  while (events_.size() > kKeptEvents) events_.pop_front();
  changed_.notify_all();
}

std::shared_ptr<MonitorSubscriber> MonitorSampler::Subscribe() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (subscribers_ >= kMaxSubscribers) return nullptr;
  ++subscribers_;
  auto subscriber = std::make_shared<MonitorSubscriber>();
  // Starts at the next event: earlier ones are not replayed, and Snapshot holds the samples so
  // far.
  subscriber->nextEvent = nextEvent_;
  changed_.notify_all();  // a paused plan resumes
  return subscriber;
}

// Call once for each subscriber obtained, as only a count is kept. When the last one goes, the
// idleStop countdown starts.
void MonitorSampler::Unsubscribe(const std::shared_ptr<MonitorSubscriber>& subscriber) {
  if (subscriber == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (subscribers_ > 0) --subscribers_;
  if (subscribers_ == 0) watchedUntil_ = Clock::now() + options_.idleStop;
}

bool MonitorSampler::WaitEvents(MonitorSubscriber& subscriber, std::chrono::milliseconds timeout,
                                std::string* text) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The test runs under the lock, so an event published just before the wait is seen. A timeout
  // leaves text as it was and still returns true.
  changed_.wait_for(lock, timeout, [&] { return shutdown_ || subscriber.nextEvent < nextEvent_; });
  if (shutdown_) return false;
  for (const auto& event : events_) {
    // With place 10 and kept events from 50 on, the stream gets 50 and later; 10 to 49 are gone.
    if (event.first >= subscriber.nextEvent) *text += event.second;
  }
  subscriber.nextEvent = nextEvent_;
  return true;
}

// Holds mutex_ except while waiting and during SampleOnce. A pass first publishes a switch between
// sampling and pausing, then either sleeps until something changes or waits for the due time and
// reads once.
void MonitorSampler::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  auto due = Clock::now();
  bool sampled = false;  // as the last plan event told the pages
  while (!shutdown_) {
    bool sampling = Sampling(Clock::now());
    if (sampling != sampled) {
      sampled = sampling;
      Publish("plan", PlanJson());
    }
    if (!sampling) {
      // Woken by a new plan, a stream that opens, a stop or the shutdown.
      uint64_t generation = generation_;
      size_t subscribers = subscribers_;
      changed_.wait(lock,
                    [&] { return shutdown_ || generation_ != generation || subscribers_ != subscribers; });
      due = Clock::now();
      continue;
    }
    uint64_t generation = generation_;
    if (changed_.wait_until(lock, due, [&] { return shutdown_ || generation_ != generation; })) {
      due = Clock::now();  // a new plan samples at once
      continue;
    }
    lock.unlock();
    SampleOnce();
    lock.lock();
    // Counted from the due time, so read time does not add up. At 1000 ms, a read due at 5000 and
    // done at 5200 is followed by one at 6000; if done at 6300, the next starts at once.
    due += std::chrono::milliseconds(plan_.intervalMs);
    // A controller slower than the interval is sampled as fast as it answers, never in bursts.
    if (due < Clock::now()) due = Clock::now();
  }
}

uint32_t MonitorSampler::ReadValues(lx36host::Session& session, const MonitorPlan& plan,
                                    std::vector<uint16_t>* values) const {
  if (options_.readOnly) return RandomRead(session, plan.devices, plan.valuesPerDevice, values);
  values->assign(kValueRoom, 0);
  int32_t points = 0;
  uint32_t rc = Lx36MonitorRead(session.client(), values->data(), static_cast<int32_t>(kValueRoom), &points);
  values->resize(rc == 0 ? static_cast<size_t>(points) : 0);
  return rc;
}

void MonitorSampler::SampleOnce() {
  std::vector<uint16_t> raw;
  uint64_t generation = 0;
  MonitorPlan plan;
  uint32_t rc = link_.Use([&](lx36host::Session& session) {
    {
      // Copied inside the link's lock, where Start also switches plans, so the plan matches the
      // registration being read.
      std::lock_guard<std::mutex> lock(mutex_);
      generation = generation_;
      plan = plan_;
    }
    return ReadValues(session, plan, &raw);
  });
  int64_t now = NowMs();
  std::lock_guard<std::mutex> lock(mutex_);
  // Stop does not take the link's lock and may come during the read; the result is then dropped,
  // errors included.
  if (generation != generation_ || !running_) return;
  size_t expected = 0;
  for (int n : plan.valuesPerDevice) expected += static_cast<size_t>(n);
  const char* operation = options_.readOnly ? "DeviceRandomRead" : "DeviceMonitorRead";
  // A wrong word count is an error too: splitting it would give values to the wrong devices or
  // read past the end.
  if (rc != 0 || raw.size() != expected) {
    lastError_ = rc != 0 ? Json{{"operation", operation}, {"result", DescribeResult(rc)}}
                         : Json{{"operation", operation},
                                {"message", "the controller returned " + std::to_string(raw.size()) +
                                                " values for " + std::to_string(expected) + " registered"}};
    Publish("error", {{"t", now}, {"error", lastError_}});
    return;
  }
  Sample sample{now, {}};
  size_t at = 0;
  // Counts 1, 2, 1 take four words for three values: at is 0, 1 and 3.
  for (int n : plan.valuesPerDevice) {
    // A device of 5 to 8 digits comes as its low word, then the rest.
    const int64_t value = n == 2 ? int64_t{DoubleWordJoin(raw[at], raw[at + 1])} : int64_t{raw[at]};
    sample.values.push_back(value);
    at += static_cast<size_t>(n);
  }
  lastError_ = nullptr;
  samples_.push_back(sample);
  // With keepMinutes 10, samples stamped more than 600000 ms before this one go.
  int64_t oldest = now - plan.keepMinutes * 60000;
  while (!samples_.empty() && samples_.front().timeMs < oldest) samples_.pop_front();
  Publish("sample", {{"t", sample.timeMs}, {"values", sample.values}});
}

}  // namespace lx36web
