// One controller polled on its own thread and schedule: every period its tags are read, the
// changes beyond each deadband (and every tag at each full refresh) published per tag or as
// one batch, and its state (online, or offline with the last error) published and told on
// stderr when it changes. Writes wait in a queue and are made between reads, so they need no
// lock of their own and never delay another controller.
#ifndef LX36GATE_POLLER_H
#define LX36GATE_POLLER_H

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "batch_payload.h"
#include "config.h"
#include "metrics.h"
#include "outbox.h"
#include "tag_source.h"

namespace lx36gate {

struct WriteRequest {
  std::string tag;
  std::string payload;
  std::string responseTopic;  // empty: <prefix>/<controller>/<tag>/set/result
  std::string correlation;
};

// A time as ISO 8601 in UTC with milliseconds: 2027-01-03T15:07:02.123Z.
std::string IsoTime(std::chrono::system_clock::time_point t);

class Poller {
 public:
  Poller(const Config& config, const ControllerConfig& controller, std::unique_ptr<TagSource> source,
         Outbox* outbox, ControllerCounters* counters);
  ~Poller();
  Poller(const Poller&) = delete;
  Poller& operator=(const Poller&) = delete;

  // Starts polling, the first read place/count of the way into the period (or into the first
  // second, when the period is longer): pollers started together spread their reads and
  // messages over it instead of sending them all at one instant.
  void Start(size_t place = 0, size_t count = 1);
  void Stop();
  // Queues a write of a known, writable tag (else the refusal is published at once); the value
  // is checked against the tag's type and range before it is written, and a refusal writes
  // nothing.
  void RequestWrite(WriteRequest request);
  const std::string& name() const { return controller_.name; }

 private:
  void Run();
  void Cycle();
  void DoWrites();
  void Result(const WriteRequest& r, bool ok, const std::string& error, const nlohmann::json& value);
  void SetState(uint32_t rc, std::chrono::system_clock::time_point when);
  std::string Topic(const std::string& tail) const;

  const Config& config_;
  const ControllerConfig& controller_;
  std::unique_ptr<TagSource> source_;
  Outbox* outbox_;
  ControllerCounters* counters_;
  std::vector<nlohmann::json> last_;  // what was last published per tag (null: nothing yet)
  std::vector<std::string> quality_;  // and with which quality
  std::vector<Reading> readings_;     // the last read, kept for its room
  std::vector<char> changed_;         // the tags the batch of this cycle carries
  BatchPayload batchPayload_;
  std::chrono::steady_clock::time_point nextRefresh_{};
  int state_ = -1;  // -1 not yet known, 0 offline, 1 online
  uint32_t lastError_ = 0;
  std::string lastRead_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<WriteRequest> writes_;
  bool stop_ = false;
  std::chrono::steady_clock::duration phase_{};  // from the start to the first read
  std::thread thread_;
};

}  // namespace lx36gate

#endif
