#include "monitor_samples.h"

#include <cstdio>

#include "sample_text.h"

namespace lx36ctl {
void SampleWriter::Write(int64_t round, const std::string& time, const std::vector<uint16_t>& values) {
  if (form_ == SampleForm::kJsonLines) {
    context_.PrintJson(JsonObject()
                           .Add("round", round)
                           .Add("time", time)
                           .Add("devices", names_)
                           .Add("limit", static_cast<int64_t>(limit_))
                           .Add("values", values));
  } else {
    if (round == 1) Header(values.size());
    std::vector<std::string> cells{time};
    if (form_ == SampleForm::kTable) cells.push_back(std::to_string(round));
    for (uint16_t value : values) cells.push_back(std::to_string(value));
    Row(cells);
  }
  // Each sample is out as soon as it is taken, for a pipe as for a terminal.
  std::fflush(stdout);
}

// Values line up under their names when each device gave one word.
void SampleWriter::Header(size_t valueCount) {
  std::vector<std::string> headers{"time"};
  if (form_ == SampleForm::kTable) {
    std::printf("monitoring %zu device%s (registration limit %d entries)\n", names_.size(),
                names_.size() == 1 ? "" : "s", static_cast<int>(limit_));
    headers.emplace_back("round");
  }
  for (size_t i = 0; i < valueCount; ++i) {
    headers.push_back(valueCount == names_.size() ? names_[i] : "value" + std::to_string(i));
  }
  constexpr size_t kTimeWidth = 23;  // 2027-01-03T15:20:01.123
  widths_.push_back(kTimeWidth);
  for (size_t i = 1; i < headers.size(); ++i)
    widths_.push_back(headers[i].size() < 6 ? 6 : headers[i].size());
  Row(headers);
}

void SampleWriter::Row(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (form_ == SampleForm::kCsv) {
      line += (i > 0 ? "," : "") + CsvCell(cells[i]);
      continue;
    }
    const size_t width = i < widths_.size() ? widths_[i] : 6;
    if (i > 0) line += "  ";
    line += std::string(width > cells[i].size() ? width - cells[i].size() : 0, ' ') + cells[i];
  }
  std::printf("%s\n", line.c_str());
}

}  // namespace lx36ctl
