// An exact solver for the frames a tag group's read needs, written apart from the client's
// planner so that each checks the other. The same cost model: a frame is one round trip; a
// batch read covers one device's numbers from its first to its last (16 bits a word on a bit
// device) and takes ceil(words / batchWords) frames; a random read takes points (a word each; a
// bit device's aligned 16-bit blocks, bits of one block sharing a point; a 16-bit word of a bit
// device off a block boundary takes two) in frames of randomPoints; a monitor, where allowed,
// holds monitorEntries points in one frame per cycle. Every tag comes whole from one request.
// The solver enumerates every placement of disjoint batches over each device by dynamic
// programming over the tags' boundaries, with the random points used as a second dimension.
#ifndef LX36_BENCH_TAGS_EXACT_PLAN_H
#define LX36_BENCH_TAGS_EXACT_PLAN_H

#include <cstdint>
#include <string>
#include <vector>

namespace lx36bench {

struct ExactLimits {
  int64_t batchWords = 504;
  int64_t randomPoints = 255;
  int64_t monitorEntries = 0;  // 0: no monitor
};

// The least frames per cycle for tags (tag strings such as "D100:int32", "M0", "X1F:bit[3]"),
// or -1 with the reason in *error for a tag it cannot read.
int64_t ExactFrames(const std::vector<std::string>& tags, const ExactLimits& limits, std::string* error);

// A proven lower bound for large sets: the least batch frames plus random points priced at
// 1/randomPoints frames each, rounded up (the monitor, whose frames hold fewer points than a
// random read's, cannot lower it).
int64_t LowerBoundFrames(const std::vector<std::string>& tags, const ExactLimits& limits, std::string* error);

// The frames of one call per tag: a batch read of its own words.
int64_t NaiveFrames(const std::vector<std::string>& tags, const ExactLimits& limits, std::string* error);

// The lines of a tag file: '#' comments and blank lines left out.
std::vector<std::string> ReadTagFile(const std::string& path);

}  // namespace lx36bench

#endif
