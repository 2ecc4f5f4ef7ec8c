// How lx36ctl writes a sample for other tools (monitor, poll): the time it was taken, ISO 8601
// in the host's local time to the millisecond, and CSV cells.
#ifndef LX36CTL_SAMPLE_TEXT_H
#define LX36CTL_SAMPLE_TEXT_H

#include <string>

namespace lx36ctl {

// "2027-01-03T15:27:48.087": the host's local time now, to the millisecond.
std::string IsoMilliseconds();

// A CSV cell: as it is, or in double quotes (inner ones doubled) when it holds a comma, a quote
// or a line break.
std::string CsvCell(const std::string& text);

}  // namespace lx36ctl

#endif
