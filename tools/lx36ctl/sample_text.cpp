/*
 * Formats the host's clock as a local timestamp with no zone suffix, and quotes CSV cells that
 * would otherwise break a row.
 */
#include "sample_text.h"

#include <cstdio>

#include "lx36host/clock_calendar.h"

namespace lx36ctl {

std::string IsoMilliseconds() {
  int milliseconds = 0;
  const lx36host::CalendarTime t = lx36host::HostTime(&milliseconds);
  char text[64];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour,
                t.minute, t.second, milliseconds);
  return text;
}

std::string CsvCell(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  // Doubles inner quotes: 5" pipe becomes "5"" pipe".
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace lx36ctl
