/*
 * Runs the loop that reads one controller, publishes what changed and carries out writes. Run
 * alternates DoWrites and Cycle on the thread that Start creates; Cycle hands the outcome of each
 * read to SetState before it looks at tag values, and messages leave through the outbox.
 * RequestWrite shares only the write queue and the stop flag with that thread, both under mutex_,
 * so the last values, qualities and connection state need no lock. Those are indexed like the
 * controller's tag list, which must not change meanwhile.
 */
#include "poller.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace lx36gate {
namespace {

using SteadyClock = std::chrono::steady_clock;
using WallClock = std::chrono::system_clock;

// Writes waiting beyond this are refused, so that a flood cannot grow the queue without end.
constexpr size_t kMostQueuedWrites = 1000;
// No single value needs more; a longer payload is refused before it is parsed or queued.
constexpr size_t kMostWriteBytes = 1024;

}  // namespace

// Seconds and fraction come from one millisecond count, so they cannot disagree: 1500 ms gives
// second 1 and .500. gmtime_r fills a local tm, where gmtime would share one buffer among the
// pollers' threads.
std::string IsoTime(WallClock::time_point t) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
  const auto seconds = static_cast<std::time_t>(ms / 1000);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                static_cast<int>(ms % 1000));
  return text;
}

// Both configurations are kept by reference and the outbox and counters are borrowed, so all four
// must outlive the poller; only the source is owned.
Poller::Poller(const Config& config, const ControllerConfig& controller, std::unique_ptr<TagSource> source,
               Outbox* outbox, ControllerCounters* counters)
    : config_(config),
      controller_(controller),
      source_(std::move(source)),
      outbox_(outbox),
      counters_(counters),
      last_(controller.tags.size()),
      quality_(controller.tags.size()),
      changed_(controller.tags.size()),
      batchPayload_(controller.tags) {}

Poller::~Poller() { Stop(); }

void Poller::Start(size_t place, size_t count) {
  const auto spread = std::min<SteadyClock::duration>(std::chrono::milliseconds(controller_.periodMs),
                                                      std::chrono::seconds(1));
  // Place 3 of 4 waits 750 ms with a 5 s period and 150 ms with a 200 ms one. A count of 0 is
  // taken as 1 to avoid dividing by zero. Set before the thread exists, so Run reads it without a
  // lock.
  phase_ = spread * static_cast<int64_t>(place) / static_cast<int64_t>(std::max<size_t>(count, 1));
  thread_ = std::thread([this] { Run(); });
}

void Poller::Stop() {
  {
    // Set under the mutex so that Run cannot miss the notification between testing stop_ and going
    // to sleep. The join then waits for a read or write in progress.
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::string Poller::Topic(const std::string& tail) const {
  return config_.prefix + "/" + controller_.name + (tail.empty() ? "" : "/" + tail);
}

void Poller::Run() {
  auto next = SteadyClock::now() + phase_;
  const auto period = std::chrono::milliseconds(controller_.periodMs);
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    // Writes wake the thread early; the schedule stays.
    while (!stop_ && SteadyClock::now() < next) {
      if (!writes_.empty()) {
        // DoWrites takes this same mutex, and holding it through controller traffic would block
        // RequestWrite.
        lock.unlock();
        DoWrites();
        lock.lock();
        continue;
      }
      wake_.wait_until(lock, next);
    }
    if (stop_) break;
    lock.unlock();
    // After an overrun the next read is already due and the wait above is skipped; this call keeps
    // queued writes from starving.
    DoWrites();
    Cycle();
    lock.lock();
    next += period;
    const auto now = SteadyClock::now();
    // With a 100 ms period, a read due at 0 that ends at 250 moves next to 100, then to 250: one
    // overrun is counted and the missed slots are dropped, not caught up in a burst.
    if (now > next) {  // the cycle took longer than its period: start the next one now
      ++counters_->overruns;
      next = now;
    }
  }
}

void Poller::Cycle() {
  const uint32_t rc = source_->Read(&readings_);
  const auto readAt = SteadyClock::now();
  const auto wall = WallClock::now();
  const std::string t = IsoTime(wall);
  // Set before SetState, so that an online status already carries the time of this read.
  if (rc == 0) lastRead_ = t;
  SetState(rc, wall);
  if (rc != 0) {
    ++counters_->errors;
    return;
  }
  ++counters_->polls;
  const bool refresh = config_.refreshS > 0 && readAt >= nextRefresh_;
  // Counted from this read, not from the last due time: with a 7 s period and a 60 s refresh,
  // refreshes fall at 0, 63 and 126 s.
  if (refresh) nextRefresh_ = readAt + std::chrono::seconds(config_.refreshS);
  const bool batch = config_.publish == PublishMode::kBatch;
  bool anyChanged = false;
  std::fill(changed_.begin(), changed_.end(), 0);
  for (size_t i = 0; i < controller_.tags.size(); ++i) {
    const Tag& tag = controller_.tags[i];
    TagType type{};
    const Reading& r = readings_[i];
    // A tag the controller refused keeps its last value, with the reason as its quality.
    const std::string q = r.status == 0 ? "good" : ResultName(r.status);
    const nlohmann::json v = r.status == 0 && source_->TypeOf(i, &type) ? TagValue(type, r.value) : last_[i];
    // The comparison is with the last published value, so slow drift adds up: with a deadband of
    // 0.5 and 10.0 published, 10.3 is held back and 10.6 goes out. A new quality alone is enough
    // to publish.
    if (!refresh && q == quality_[i] && !Changed(tag, last_[i], v)) continue;
    last_[i] = v;
    quality_[i] = q;
    if (batch) {
      changed_[i] = 1;
      anyChanged = true;
    } else {
      outbox_->Send({Topic(tag.name), nlohmann::json{{"v", v}, {"t", t}, {"q", q}}.dump(), true}, readAt);
    }
  }
  if (anyChanged) outbox_->Send({Topic(""), batchPayload_.Text(t, changed_, last_), true}, readAt);
}

// A change of state is published (retained), told on stderr and, going offline, marks every
// tag with the error's name as its quality; the tags are published whole when it is back.
void Poller::SetState(uint32_t rc, WallClock::time_point when) {
  const int state = rc == 0 ? 1 : 0;
  // state_ starts at -1, so the first result is always told; while offline, a different error code
  // is told again.
  if (state == state_ && rc == lastError_) return;
  const std::string t = IsoTime(when);
  const std::string detail = source_->Detail();
  const std::string error =
      rc == 0 ? std::string() : ResultName(rc) + ": " + (detail.empty() ? ResultText(rc) : detail);
  if (state == 1 && state_ == 0) ++counters_->reconnects;
  counters_->online = state;
  if (state == 1) {
    std::fprintf(stderr, "lx36gate: %s online (%s)\n", controller_.name.c_str(), controller_.url.c_str());
  } else {
    std::fprintf(stderr, "lx36gate: %s offline: %s\n", controller_.name.c_str(), error.c_str());
  }
  std::fflush(stderr);
  nlohmann::json status{{"state", state == 1 ? "online" : "offline"}, {"t", t}, {"lastRead", nullptr}};
  if (!lastRead_.empty()) status["lastRead"] = lastRead_;
  if (rc != 0) status["error"] = error;
  outbox_->Send({Topic("_status"), status.dump(), true}, SteadyClock::now());
  if (rc != 0) {
    const std::string q = ResultName(rc);
    if (config_.publish == PublishMode::kBatch) {
      outbox_->Send(
          {Topic(""), nlohmann::json{{"t", t}, {"q", q}, {"v", nlohmann::json::object()}}.dump(), true},
          SteadyClock::now());
    } else {
      for (size_t i = 0; i < controller_.tags.size(); ++i) {
        outbox_->Send({Topic(controller_.tags[i].name),
                       nlohmann::json{{"v", last_[i]}, {"t", t}, {"q", q}}.dump(), true},
                      SteadyClock::now());
      }
    }
    // Cleared only after the messages above have used the values. The stored quality is now an
    // error name, so a tag that next reads as good differs from it and is published whatever its
    // deadband.
    for (nlohmann::json& v : last_) v = nullptr;
    for (std::string& quality : quality_) quality = q;
  }
  state_ = state;
  lastError_ = rc;
}

void Poller::RequestWrite(WriteRequest request) {
  const Tag* tag = nullptr;
  for (const Tag& t : controller_.tags) {
    if (t.name == request.tag) tag = &t;
  }
  if (tag == nullptr) return Result(request, false, "unknown tag \"" + request.tag + "\"", nullptr);
  if (!tag->writable) return Result(request, false, request.tag + " is not writable", nullptr);
  if (request.payload.size() > kMostWriteBytes) {
    return Result(request, false, "the value is longer than " + std::to_string(kMostWriteBytes) + " bytes",
                  nullptr);
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A full queue falls through to the refusal below, which is published after the lock is
    // released; the request is still whole there because it is moved only in this branch.
    if (writes_.size() < kMostQueuedWrites) {
      writes_.push_back(std::move(request));
      wake_.notify_all();
      return;
    }
  }
  Result(request, false, "too many writes waiting for " + controller_.name, nullptr);
}

// On the poller's thread, where the tag's type is known once the controller has been reached.
void Poller::DoWrites() {
  for (;;) {
    WriteRequest w;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (writes_.empty()) return;
      w = std::move(writes_.front());
      writes_.pop_front();
    }
    // The search needs no bounds check because RequestWrite queues only names found in this list.
    size_t index = 0;
    while (controller_.tags[index].name != w.tag) ++index;
    const Tag& tag = controller_.tags[index];
    nlohmann::json value = nlohmann::json::parse(w.payload, nullptr, false);
    if (value.is_object() && value.size() == 1 && value.contains("v")) value = value["v"];
    TagType type{};
    double number = 0;
    std::string error;
    if (value.is_discarded()) {
      Result(w, false, "the value is not JSON: " + w.payload.substr(0, 64), nullptr);
    } else if (!source_->TypeOf(index, &type)) {
      Result(w, false, controller_.name + " has not been reached yet", value);
    } else if (!NumberToWrite(tag, type, value, &number, &error)) {
      Result(w, false, error, value);
    } else if (const uint32_t rc = source_->Write(index, number)) {
      ++counters_->errors;
      Result(w, false, ResultName(rc) + ": " + ResultText(rc), value);
    } else {
      // Answers with the number as converted for the tag, so 1 written to a bit comes back as
      // true. last_ is left alone; publishing the new value is up to the next read.
      Result(w, true, std::string(), TagValue(type, number));
    }
  }
}

void Poller::Result(const WriteRequest& r, bool ok, const std::string& error, const nlohmann::json& value) {
  nlohmann::json result{{"tag", r.tag}, {"ok", ok}, {"t", IsoTime(WallClock::now())}};
  if (!value.is_null()) result["v"] = value;
  if (!ok) result["error"] = error;
  const std::string topic = r.responseTopic.empty() ? Topic(r.tag + "/set/result") : r.responseTopic;
  outbox_->SendNow({topic, result.dump(), false}, r.correlation);
}

}  // namespace lx36gate
