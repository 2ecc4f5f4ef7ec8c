// When a sample was taken, for logs that other tools read: ISO 8601 in UTC with milliseconds,
// "2027-01-03T15:20:01.123Z", the same on every host and in every time zone.
#ifndef LX36CTL_SAMPLE_TIME_H
#define LX36CTL_SAMPLE_TIME_H

#include <chrono>
#include <string>

namespace lx36ctl {

std::string IsoTimeMs(std::chrono::system_clock::time_point when);

}  // namespace lx36ctl

#endif
