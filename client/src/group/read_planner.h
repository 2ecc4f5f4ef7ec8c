// The read planner: which requests serve a group's items in the fewest frames.
//
// Cost model. A frame costs one round trip; bytes only break ties. An item is a span of one
// device space (a device code: word numbers, or bit numbers for a bit device) that must come
// whole from one request. It can be served by
// - a batch read of its space from the first to the last number the request covers: one frame
//   for up to batchWords words (a bit device's word holds 16 points from the first point read),
//   merged across gaps whenever one request covers what would otherwise take two;
// - a random read, as points (one word each; a bit device's points are whole aligned 16-bit
//   words, so bits of one block share one point): up to randomPoints points a frame, any spaces
//   mixed;
// - a registered monitor (only when monitorEntries > 0): one short frame per cycle for up to
//   monitorEntries points, used for the scattered points when it costs no more frames than
//   random reads (it then saves the names in every request).
// Per space a dynamic programme over the items in order of their first number chooses, for each
// item, a random point or the batch that ends with it, pricing a point at 1/randomPoints frames.
// That price is a lower bound on what the point really costs, so the plan's frame count, once
// the scattered points are packed into whole frames, is the least for the batches it can form.
// Batches cover at most batchWords words; an item longer than that is a batch of its own, which
// the driver divides.
#ifndef LX36CLIENT_GROUP_READ_PLANNER_H
#define LX36CLIENT_GROUP_READ_PLANNER_H

#include <cstdint>
#include <vector>

namespace lx36client {

struct PlanLimits {
  int32_t batchWords = 1;
  int32_t randomPoints = 1;
  int32_t monitorEntries = 0;  // 0: no monitor
};

struct PlanItem {
  int32_t space = 0;
  bool bits = false;   // numbers count bits (16 to a word)
  int64_t start = 0;   // first number
  int64_t end = 0;     // one past the last number
  int32_t points = 1;  // random points (or monitor entries) it takes
};

enum class RequestKind { kBatch, kRandom, kMonitor };

struct PlannedRequest {
  RequestKind kind = RequestKind::kBatch;
  int32_t space = 0;           // batch only
  bool bits = false;           // batch only
  int64_t start = 0, end = 0;  // batch only: the numbers read
  int32_t points = 0;          // random and monitor: the points taken
  int32_t frames = 1;          // frames per cycle
  std::vector<int32_t> items;  // the items served, each by exactly one request
};

// Words a batch of [start, end) reads.
int64_t BatchWords(bool bits, int64_t start, int64_t end);

// Plans every item (limits of at least 1). Batches come first, by space and number, then the
// random frames, then the monitor.
std::vector<PlannedRequest> PlanReads(const std::vector<PlanItem>& items, const PlanLimits& limits);

// Frames per cycle of a plan (a monitor registration not counted).
int64_t FramesOf(const std::vector<PlannedRequest>& plan);

}  // namespace lx36client

#endif
