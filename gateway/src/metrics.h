// What the gateway counts, in the Prometheus text format: per controller polls, frames,
// errors, reconnects and cycle overruns; the journal's depth; the latency from a read to the
// broker's acknowledgement of what it published.
#ifndef LX36GATE_METRICS_H
#define LX36GATE_METRICS_H

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace lx36gate {

struct ControllerCounters {
  std::string name;
  std::atomic<uint64_t> polls{0};
  std::atomic<uint64_t> frames{0};
  std::atomic<uint64_t> errors{0};
  std::atomic<uint64_t> reconnects{0};
  std::atomic<uint64_t> overruns{0};
  std::atomic<int> online{0};
};

class Metrics {
 public:
  // Upper bounds of the latency buckets, in seconds.
  static constexpr std::array<double, 11> kBuckets = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05,
                                                      0.1,   0.25,  0.5,   1.0,  2.5};

  // Counters of a controller; they stay put for the life of the metrics.
  ControllerCounters& Add(const std::string& name);
  void ObserveLatency(double seconds);
  // The whole page; journalDepth and dropped are read when it is made.
  std::string Text(size_t journalDepth, long dropped) const;

  std::atomic<uint64_t> published{0};
  std::atomic<uint64_t> brokerReconnects{0};

 private:
  std::deque<ControllerCounters> controllers_;  // a deque keeps each where it was made
  std::array<std::atomic<uint64_t>, kBuckets.size() + 1> buckets_{};
  std::atomic<uint64_t> latencyCount_{0};
  std::atomic<uint64_t> latencyMicros_{0};
};

}  // namespace lx36gate

#endif
