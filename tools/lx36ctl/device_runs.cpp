#include "device_runs.h"

#include "host_names.h"
#include "text_output.h"

namespace lx36ctl {

bool ParseRunCount(const std::string& text, int64_t* count) {
  return ParseInteger(text, 1, kMaxRunWords, count);
}

DeviceLabeler RunLabels(const Session& session, const std::string& name) {
  DeviceInfo info;
  bool known = session.ConvertDevice(name, &info);
  // The labeler copies what it needs out of info, so the address of this local need not outlive
  // the call.
  return {name, known ? &info : nullptr};
}

std::string RunText(const DeviceLabeler& labels, size_t count) {
  std::string text = labels.Label(0);
  if (count > 1) text += ".." + labels.Label(static_cast<int64_t>(count) - 1);
  return text;
}

void PrintRun(FILE* out, const DeviceLabeler& labels, const std::vector<uint16_t>& values) {
  std::fprintf(out, "%s (%zu word%s)\n", RunText(labels, values.size()).c_str(), values.size(),
               values.size() == 1 ? "" : "s");
  PrintWordTable(
      out, "device", [&](size_t i) { return labels.Label(static_cast<int64_t>(i)); }, values);
}

}  // namespace lx36ctl
