// How monitor shows its samples: a table with a header (time, round, one column a device), CSV
// (time, then the devices) or one JSON object a line, each flushed as soon as it is taken, so
// that a pipe (`lx36ctl --json monitor ... | jq`) sees every sample at once.
#ifndef LX36CTL_MONITOR_SAMPLES_H
#define LX36CTL_MONITOR_SAMPLES_H

#include <cstdint>
#include <string>
#include <vector>

#include "command.h"

namespace lx36ctl {

enum class SampleForm { kTable, kCsv, kJsonLines };

class SampleWriter {
 public:
  SampleWriter(CommandContext& context, SampleForm form, std::vector<std::string> names, int32_t limit)
      : context_(context), form_(form), names_(std::move(names)), limit_(limit) {}

  // The header goes before the first sample (round 1). time: when the sample was taken.
  void Write(int64_t round, const std::string& time, const std::vector<uint16_t>& values);

 private:
  void Header(size_t valueCount);
  void Row(const std::vector<std::string>& cells);

  CommandContext& context_;
  SampleForm form_;
  std::vector<std::string> names_;
  int32_t limit_;
  std::vector<size_t> widths_;
};

}  // namespace lx36ctl

#endif
