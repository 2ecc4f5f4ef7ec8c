#include "lx36host/clock_calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace lx36host {
namespace {

const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

}  // namespace

bool DecodeClock(const ClockRecord& record, CalendarTime* time) {
  ClockCalendar calendar{};
  if (!ClockRecordDecode(&record, &calendar)) return false;
  *time = {calendar.year,   calendar.month,  calendar.day,      calendar.hour,
           calendar.minute, calendar.second, calendar.dayOfWeek};
  return true;
}

bool ParseCalendarTime(const std::string& text, CalendarTime* time, int lastYear) {
  char separator = 0;
  char extra = 0;
  // Every field has a width of at most 4 digits, so none can overflow; the count tells a bad one.
  // NOLINTNEXTLINE(cert-err34-c)
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &time->year, &time->month, &time->day,
                      &separator, &time->hour, &time->minute, &time->second, &extra);
  if (n != 7 || (separator != 'T' && separator != ' ')) return false;
  if (time->year < LX36_CLOCK_YEAR_FIRST || time->year > lastYear || time->month < 1 || time->month > 12)
    return false;
  if (time->day < 1 || time->day > ClockDaysInMonth(time->year, time->month)) return false;
  if (time->hour > 23 || time->minute > 59 || time->second > 59) return false;
  if (time->hour < 0 || time->minute < 0 || time->second < 0) return false;
  time->dayOfWeek = ClockDayOfWeek(time->year, time->month, time->day);
  return true;
}

CalendarTime HostTime(int* milliseconds) {
  const auto clock = std::chrono::system_clock::now();
  if (milliseconds != nullptr) {
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(clock.time_since_epoch());
    *milliseconds = static_cast<int>(since.count() % 1000);
  }
  const std::time_t now = std::chrono::system_clock::to_time_t(clock);
  std::tm parts{};
#if defined(_WIN32)
  localtime_s(&parts, &now);
#else
  localtime_r(&now, &parts);
#endif
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

ClockRecord EncodeClock(const CalendarTime& time) {
  const ClockCalendar calendar{time.year,   time.month,  time.day,      time.hour,
                               time.minute, time.second, time.dayOfWeek};
  return ClockRecordEncode(&calendar);
}

std::string TimeText(const CalendarTime& time) {
  char text[32];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

const char* DayName(int dayOfWeek) { return dayOfWeek >= 0 && dayOfWeek <= 6 ? kDayNames[dayOfWeek] : "?"; }

}  // namespace lx36host
