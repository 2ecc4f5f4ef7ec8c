// Runs of consecutive words from one device, as read, write and blocks take and show them: the
// longest run held in memory, the names of its words and the table of its values.
#ifndef LX36CTL_DEVICE_RUNS_H
#define LX36CTL_DEVICE_RUNS_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host_names.h"

namespace lx36ctl {

// Words of one run (and of all blocks of one call) are held in memory at once; a million is far
// beyond any device range.
constexpr int64_t kMaxRunWords = 1 << 20;

// A word count of 1 to kMaxRunWords.
bool ParseRunCount(const std::string& text, int64_t* count);

// The labels of the words from name on, as the CPU-support module numbers them (name+index
// when it refuses the name).
DeviceLabeler RunLabels(const Session& session, const std::string& name);

// "D100" for one word, "D100..D102" for three.
std::string RunText(const DeviceLabeler& labels, size_t count);

// "D100..D102 (3 words)", then the table of the words.
void PrintRun(FILE* out, const DeviceLabeler& labels, const std::vector<uint16_t>& values);

}  // namespace lx36ctl

#endif
