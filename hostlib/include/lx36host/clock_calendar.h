// The controller clock in calendar numbers. The controller keeps each clock field as two BCD
// digits (the year as its last two digits) and the driver moves those bytes unchanged, so the
// conversion to and from calendar numbers happens in the host.
#ifndef LX36HOST_CLOCK_CALENDAR_H
#define LX36HOST_CLOCK_CALENDAR_H

#include <string>

#include "lx36ether/lx36ether.h"

namespace lx36host {

struct CalendarTime {
  int year, month, day, hour, minute, second, dayOfWeek;  // dayOfWeek 0 = Sunday
};

// False when a field is no BCD number in its range (a clock never set, a torn write).
// Two-digit years 80 to 99 are taken as 1980 to 1999, the rest as 2000 to 2079.
bool DecodeClock(const ClockRecord& record, CalendarTime* time);
// The years 1980 to 2079 only; others lose their century.
ClockRecord EncodeClock(const CalendarTime& time);

// "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS", years 1980 to lastYear (the clock's 2079 by
// default; a file date carries up to 2107); fills the day of week.
bool ParseCalendarTime(const std::string& text, CalendarTime* time, int lastYear = LX36_CLOCK_YEAR_LAST);
// The host's local time now; with milliseconds, also the milliseconds of its second.
CalendarTime HostTime(int* milliseconds = nullptr);

std::string TimeText(const CalendarTime& time);  // "2026-12-24T21:05:00"
const char* DayName(int dayOfWeek);              // "Sunday" for 0, "?" outside 0 to 6

}  // namespace lx36host

#endif
