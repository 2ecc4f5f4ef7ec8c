/*
 * Splits a single gettimeofday reading into local calendar fields, so that the seconds and
 * milliseconds belong to the same instant.
 */
#include <sys/time.h>
#include <ctime>

#include "platform/local_time.h"

namespace lx36 {

LocalTime LocalTimeNow() {
  timeval now{};
  gettimeofday(&now, nullptr);
  const time_t seconds = now.tv_sec;
  tm parts{};
  localtime_r(&seconds, &parts);
  // tm counts years from 1900 and months from 0. The division truncates, so 999999 microseconds
  // give 999.
  return LocalTime{static_cast<uint16_t>(parts.tm_year + 1900), static_cast<uint16_t>(parts.tm_mon + 1),
                   static_cast<uint16_t>(parts.tm_mday),        static_cast<uint16_t>(parts.tm_wday),
                   static_cast<uint16_t>(parts.tm_hour),        static_cast<uint16_t>(parts.tm_min),
                   static_cast<uint16_t>(parts.tm_sec),         static_cast<uint16_t>(now.tv_usec / 1000)};
}

}  // namespace lx36
