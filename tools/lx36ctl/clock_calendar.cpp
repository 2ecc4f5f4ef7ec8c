/*
 * Converts between the controller's BCD clock record, calendar numbers and text. DecodeClock takes
 * a record to a CalendarTime and EncodeClock goes back, while ParseCalendarTime and HostTime are
 * the other two sources of a CalendarTime. Both parsers fill *time as they go, so its contents
 * count only after they return true. The day of week is copied from the record or the host, and
 * computed just for parsed text.
 */
#include "clock_calendar.h"

#include <cstdio>
#include <ctime>

namespace lx36ctl {
namespace {

const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// Each hex digit is one decimal digit: 0x59 gives 5 * 10 + 9 = 59, while 0x5A is refused for its
// ones digit.
bool FromBcd(uint16_t field, int low, int high, int* value) {
  int tens = (field >> 4) & 0xF;
  int ones = field & 0xF;
  if (field > 0xFF || tens > 9 || ones > 9) return false;
  *value = tens * 10 + ones;
  return *value >= low && *value <= high;
}

// Needs 0 to 99 to give two valid digits: 59 becomes 5 << 4 | 9 = 0x59.
uint16_t ToBcd(int value) { return static_cast<uint16_t>((value / 10) << 4 | (value % 10)); }

// Sakamoto's rule: 0 = Sunday.
int DayOfWeek(int year, int month, int day) {
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the year before, which puts the leap day at the year's end.
  // For 2026-12-24 the sum below is 2026 + 506 - 20 + 5 + 4 + 24 = 2545, and 2545 % 7 = 4,
  // Thursday.
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The century rule matters when lastYear goes beyond 2099: 2000 has a 29 February, 2100 has
  // none.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

bool DecodeClock(const ClockRecord& record, CalendarTime* time) {
  int yy;
  if (!FromBcd(record.year, 0, 99, &yy) || !FromBcd(record.month, 1, 12, &time->month) ||
      !FromBcd(record.day, 1, 31, &time->day) || !FromBcd(record.hour, 0, 23, &time->hour) ||
      !FromBcd(record.minute, 0, 59, &time->minute) || !FromBcd(record.second, 0, 59, &time->second) ||
      record.dayOfWeek > 6) {
    return false;
  }
  time->year = yy >= 80 ? 1900 + yy : 2000 + yy;
  time->dayOfWeek = record.dayOfWeek;
  return true;
}

bool ParseCalendarTime(const std::string& text, CalendarTime* time, int lastYear) {
  char separator = 0;
  char extra = 0;
  // Every field has a width of at most 4 digits, so none can overflow; the count tells a bad one.
  // NOLINTNEXTLINE(cert-err34-c)
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &time->year, &time->month, &time->day,
                      &separator, &time->hour, &time->minute, &time->second, &extra);
  // Text left after the seconds fills extra and makes n 8, so exactly 7 means that the whole text
  // was used.
  if (n != 7 || (separator != 'T' && separator != ' ')) return false;
  // The month must be in range before DaysInMonth uses it as a table index.
  if (time->year < 1980 || time->year > lastYear || time->month < 1 || time->month > 12) return false;
  if (time->day < 1 || time->day > DaysInMonth(time->year, time->month)) return false;
  if (time->hour > 23 || time->minute > 59 || time->second > 59) return false;
  // %2d also accepts a sign, so "T-5:00:00" arrives here with hour -5.
  if (time->hour < 0 || time->minute < 0 || time->second < 0) return false;
  time->dayOfWeek = DayOfWeek(time->year, time->month, time->day);
  return true;
}

CalendarTime HostTime() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
#if defined(_WIN32)
  localtime_s(&parts, &now);
#else
  // The POSIX call takes its arguments in the opposite order to the Windows one.
  localtime_r(&now, &parts);
#endif
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

ClockRecord EncodeClock(const CalendarTime& time) {
  ClockRecord record{};
  record.year = ToBcd(time.year % 100);
  record.month = ToBcd(time.month);
  record.day = ToBcd(time.day);
  record.dayOfWeek = static_cast<uint16_t>(time.dayOfWeek);
  record.hour = ToBcd(time.hour);
  record.minute = ToBcd(time.minute);
  record.second = ToBcd(time.second);
  return record;
}

std::string TimeText(const CalendarTime& time) {
  char text[32];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute, time.second);
  return text;
}

const char* DayName(int dayOfWeek) { return dayOfWeek >= 0 && dayOfWeek <= 6 ? kDayNames[dayOfWeek] : "?"; }

}  // namespace lx36ctl
