/*
 * Collects counts that other threads raise as atomics and renders them as one text page on
 * request. Controllers are registered with Add before the page is served, since the list itself
 * has no lock; after that their counters are updated through the references it gave. Latencies go
 * into separate buckets as they are observed and are summed up only when Text builds the
 * histogram. Values are loaded one by one, so a page made during activity is not a snapshot of a
 * single moment.
 */
#include "metrics.h"

#include <cstdio>

namespace lx36gate {

// Built in place and named afterwards, because the atomics inside can be neither copied nor moved.
ControllerCounters& Metrics::Add(const std::string& name) {
  controllers_.emplace_back();
  controllers_.back().name = name;
  return controllers_.back();
}

// Finds the first bound not below the value: 0.03 s passes 0.02 and lands at index 5, bound 0.05.
// A value equal to a bound belongs to it, as the format's "le" demands, and 3 s passes them all
// into the extra last slot.
void Metrics::ObserveLatency(double seconds) {
  size_t i = 0;
  while (i < kBuckets.size() && seconds > kBuckets[i]) ++i;
  ++buckets_[i];
  ++latencyCount_;
  // Kept as whole microseconds so that an integer atomic can add them: 0.0125 s adds 12500.
  latencyMicros_ += static_cast<uint64_t>(seconds * 1e6);
}

std::string Metrics::Text(size_t journalDepth, long dropped) const {
  std::string out;
  auto family = [&](const char* name, const char* type, const char* help) {
    out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
  };
  // Writes the HELP and TYPE lines once, then a sample per controller, such as
  // lx36gate_polls_total{controller="press"} 12. The getters capture nothing, so they convert to
  // the plain function pointer.
  auto perController = [&](const char* name, const char* type, const char* help,
                           uint64_t (*get)(const ControllerCounters&)) {
    family(name, type, help);
    for (const ControllerCounters& c : controllers_) {
      out += std::string(name) + "{controller=\"" + c.name + "\"} " + std::to_string(get(c)) + "\n";
    }
  };
  perController("lx36gate_polls_total", "counter", "Poll cycles that read every tag.",
                [](const ControllerCounters& c) -> uint64_t { return c.polls; });
  perController("lx36gate_frames_total", "counter", "Frames sent to and received from the controller.",
                [](const ControllerCounters& c) -> uint64_t { return c.frames; });
  perController("lx36gate_errors_total", "counter", "Poll cycles or writes that failed.",
                [](const ControllerCounters& c) -> uint64_t { return c.errors; });
  perController("lx36gate_reconnects_total", "counter", "Times the controller came back after an error.",
                [](const ControllerCounters& c) -> uint64_t { return c.reconnects; });
  perController("lx36gate_cycle_overruns_total", "counter", "Poll cycles that took longer than the period.",
                [](const ControllerCounters& c) -> uint64_t { return c.overruns; });
  perController(
      "lx36gate_controller_online", "gauge", "1 while the controller answers.",
      [](const ControllerCounters& c) -> uint64_t { return static_cast<uint64_t>(c.online.load()); });
  family("lx36gate_published_total", "counter", "Messages the broker acknowledged.");
  out += "lx36gate_published_total " + std::to_string(published.load()) + "\n";
  family("lx36gate_broker_reconnects_total", "counter", "Connections to the broker made again after a loss.");
  out += "lx36gate_broker_reconnects_total " + std::to_string(brokerReconnects.load()) + "\n";
  family("lx36gate_journal_depth", "gauge", "Messages waiting on disk for the broker.");
  out += "lx36gate_journal_depth " + std::to_string(journalDepth) + "\n";
  // A gauge, since TakeDropped sets the count back to 0 and a counter must not fall.
  family("lx36gate_journal_dropped", "gauge", "Messages dropped over the journal's bound, not yet reported.");
  out += "lx36gate_journal_dropped " + std::to_string(dropped) + "\n";
  family("lx36gate_publish_latency_seconds", "histogram", "From the read to the broker's acknowledgement.");
  uint64_t cumulative = 0;
  char bound[32];
  for (size_t i = 0; i <= kBuckets.size(); ++i) {
    // The format wants each bucket to include the smaller ones: slots holding 2, 3 and 0 are
    // written as 2, 5 and 5. The last pass, one past the bounds, gives the +Inf line.
    cumulative += buckets_[i];
    if (i < kBuckets.size()) {
      std::snprintf(bound, sizeof bound, "%g", kBuckets[i]);
    } else {
      std::snprintf(bound, sizeof bound, "+Inf");
    }
    out += std::string("lx36gate_publish_latency_seconds_bucket{le=\"") + bound + "\"} " +
           std::to_string(cumulative) + "\n";
  }
  // Six decimals keep the microseconds exactly: 12500 is written as 0.012500.
  std::snprintf(bound, sizeof bound, "%.6f", static_cast<double>(latencyMicros_.load()) / 1e6);
  out += std::string("lx36gate_publish_latency_seconds_sum ") + bound + "\n";
  out += "lx36gate_publish_latency_seconds_count " + std::to_string(latencyCount_.load()) + "\n";
  return out;
}

}  // namespace lx36gate
