/*
 * Copies the fields of one GetLocalTime reading, whose month and weekday numbering already match
 * LocalTime.
 */
#include <windows.h>

#include "platform/local_time.h"

namespace lx36 {

LocalTime LocalTimeNow() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return LocalTime{now.wYear, now.wMonth,  now.wDay,    now.wDayOfWeek,
                   now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

}  // namespace lx36
