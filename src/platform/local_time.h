#ifndef LX36_PLATFORM_LOCAL_TIME_H
#define LX36_PLATFORM_LOCAL_TIME_H

#include <cstdint>

namespace lx36 {

// The host's local wall-clock time; dayOfWeek 0 is Sunday.
struct LocalTime {
  uint16_t year, month, day, dayOfWeek, hour, minute, second, milliseconds;
};

LocalTime LocalTimeNow();

}  // namespace lx36

#endif
