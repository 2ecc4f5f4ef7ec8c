// Where every message the gateway publishes goes: straight to the broker while it is connected
// and the journal is empty, else to the end of the journal, so that order holds. A thread of
// its own fsyncs the journal in batches and, while the broker is connected, replays it in
// order, removing what the broker has acknowledged; once it is empty, messages go straight
// again and the count of those dropped over the bound is reported.
#ifndef LX36GATE_OUTBOX_H
#define LX36GATE_OUTBOX_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "broker.h"
#include "journal.h"
#include "metrics.h"

namespace lx36gate {

class Outbox {
 public:
  using Clock = std::chrono::steady_clock;

  Outbox(Broker* broker, Journal* journal, Metrics* metrics);
  ~Outbox();
  Outbox(const Outbox&) = delete;
  Outbox& operator=(const Outbox&) = delete;

  // readAt: when the value was read, for the latency histogram.
  void Send(const Message& m, Clock::time_point readAt);
  // A result or status that needs no journal: published when connected, else let go.
  void SendNow(const Message& m, const std::string& correlation = std::string());
  // onDrained(dropped) runs on the outbox's thread each time the journal empties after
  // holding messages; dropped is the count lost over the bound meanwhile.
  void Start(std::function<void(long dropped)> onDrained);
  void Stop();

  // From the broker's handlers.
  void Connected();
  void Disconnected();
  void Acknowledged(int mid);

 private:
  void Run();
  void Replay(std::unique_lock<std::mutex>* lock);

  Broker* broker_;
  Journal* journal_;
  Metrics* metrics_;
  std::function<void(long)> onDrained_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool connected_ = false;
  bool direct_ = false;  // connected and the journal empty: messages go straight
  bool stop_ = false;
  std::map<int, Clock::time_point> sent_;  // direct messages awaiting their acknowledgement
  std::set<int> replaying_;                // journal messages awaiting theirs
  std::thread thread_;
};

}  // namespace lx36gate

#endif
