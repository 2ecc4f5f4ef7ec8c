// clock: reads the controller clock, or sets it from a given time or from the host clock. The
// controller keeps each field as two BCD digits (the year as its last two digits); the driver
// moves those bytes unchanged, so the conversion to and from calendar numbers happens here.
#include <cstdio>
#include <ctime>

#include "command.h"
#include "exit_codes.h"
#include "text_output.h"

namespace lx36ctl {
namespace {

struct CalendarTime {
  int year, month, day, hour, minute, second, dayOfWeek;  // dayOfWeek 0 = Sunday
};

const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

bool FromBcd(uint16_t field, int low, int high, int* value) {
  int tens = (field >> 4) & 0xF;
  int ones = field & 0xF;
  if (field > 0xFF || tens > 9 || ones > 9) return false;
  *value = tens * 10 + ones;
  return *value >= low && *value <= high;
}

uint16_t ToBcd(int value) { return static_cast<uint16_t>((value / 10) << 4 | (value % 10)); }

// Two-digit years 80 to 99 are taken as 1980 to 1999, the rest as 2000 to 2079.
bool Decode(const ClockRecord& record, CalendarTime* time) {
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

// Sakamoto's rule: 0 = Sunday.
int DayOfWeek(int year, int month, int day) {
  static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS", years 1980 to 2079.
bool ParseTime(const std::string& text, CalendarTime* time) {
  char separator = 0;
  char extra = 0;
  // Every field has a width of at most 4 digits, so none can overflow; the count tells a bad one.
  // NOLINTNEXTLINE(cert-err34-c)
  int n = std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%c", &time->year, &time->month, &time->day,
                      &separator, &time->hour, &time->minute, &time->second, &extra);
  if (n != 7 || (separator != 'T' && separator != ' ')) return false;
  if (time->year < 1980 || time->year > 2079 || time->month < 1 || time->month > 12) return false;
  if (time->day < 1 || time->day > DaysInMonth(time->year, time->month)) return false;
  if (time->hour > 23 || time->minute > 59 || time->second > 59) return false;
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
  localtime_r(&now, &parts);
#endif
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

ClockRecord Encode(const CalendarTime& time) {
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

JsonObject RawFields(const ClockRecord& record) {
  return JsonObject()
      .Add("year", static_cast<int64_t>(record.year))
      .Add("month", static_cast<int64_t>(record.month))
      .Add("day", static_cast<int64_t>(record.day))
      .Add("dayOfWeek", static_cast<int64_t>(record.dayOfWeek))
      .Add("hour", static_cast<int64_t>(record.hour))
      .Add("minute", static_cast<int64_t>(record.minute))
      .Add("second", static_cast<int64_t>(record.second));
}

int ReadClock(CommandContext& context, Session& session) {
  ClockRecord record{};
  uint32_t rc = session.api().ClockDataRead(session.unit(), &record);
  if (rc != 0) return context.OperationFailed("ClockDataRead", rc);
  CalendarTime time{};
  bool valid = Decode(record, &time);
  if (context.json()) {
    JsonObject body;
    body.Add("valid", valid);
    if (valid) body.Add("time", TimeText(time)).Add("dayName", kDayNames[time.dayOfWeek]);
    context.PrintJson(body.Add("raw", RawFields(record)));
    return kExitOk;
  }
  if (valid) {
    std::printf("%s %s\n", TimeText(time).c_str(), kDayNames[time.dayOfWeek]);
  } else {
    std::printf(
        "the controller clock holds no valid time: year %02X month %02X day %02X "
        "hour %02X minute %02X second %02X day of week %X\n",
        record.year, record.month, record.day, record.hour, record.minute, record.second, record.dayOfWeek);
  }
  return kExitOk;
}

}  // namespace

int RunClock(CommandContext& context) {
  auto args = context.args();
  if (args.empty() || (args.size() == 1 && args[0] == "read")) {
    Session* session = context.Connect();
    if (session == nullptr) return context.setupExitCode();
    return ReadClock(context, *session);
  }
  if (args[0] != "set") return context.UsageError("expects 'read' or 'set', not '" + args[0] + "'");
  CalendarTime time{};
  if (args.size() == 1) {
    time = HostTime();
  } else {
    std::string text = args[1];
    if (args.size() == 3) text += " " + args[2];
    if (args.size() > 3 || !ParseTime(text, &time)) {
      return context.UsageError("'" + text + "' is not a time YYYY-MM-DDTHH:MM:SS (1980 to 2079)");
    }
  }
  if (time.year < 1980 || time.year > 2079) {
    return context.UsageError("the controller clock holds the years 1980 to 2079 only");
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  ClockRecord record = Encode(time);
  uint32_t rc = session->api().ClockDataWrite(session->unit(), &record, 0, 0);
  if (rc != 0) return context.OperationFailed("ClockDataWrite", rc);
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("set", TimeText(time))
                          .Add("dayName", kDayNames[time.dayOfWeek])
                          .Add("raw", RawFields(record)));
  } else {
    std::printf("clock set to %s %s\n", TimeText(time).c_str(), kDayNames[time.dayOfWeek]);
  }
  return kExitOk;
}

}  // namespace lx36ctl
