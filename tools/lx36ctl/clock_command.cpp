// clock: reads the controller clock, or sets it from a given time or from the host clock.
#include <cstdio>

#include "command.h"
#include "host_names.h"
#include "lx36ether/lx36ether.h"
#include "text_output.h"

namespace lx36ctl {
namespace {

// The fields go out as stored, so BCD digits show up as plain integers: December, 0x12, is printed
// as 18.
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
  // A clock without a valid time is still a successful read: both report forms say so and return
  // kExitOk. The decoded time must not be used then, as DecodeClock may have filled just part of
  // it.
  bool valid = DecodeClock(record, &time);
  if (context.json()) {
    JsonObject body;
    body.Add("valid", valid);
    if (valid) body.Add("time", TimeText(time)).Add("dayName", DayName(time.dayOfWeek));
    context.PrintJson(body.Add("raw", RawFields(record)));
    return kExitOk;
  }
  if (valid) {
    std::printf("%s %s\n", TimeText(time).c_str(), DayName(time.dayOfWeek));
  } else {
    // Hexadecimal output shows BCD digits as they read on a calendar: 0x26 prints as 26.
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
    if (args.size() > 3 || !ParseCalendarTime(text, &time)) {
      return context.UsageError("'" + text + "' is not a time YYYY-MM-DDTHH:MM:SS (1980 to 2079)");
    }
  }
  if (time.year < LX36_CLOCK_YEAR_FIRST || time.year > LX36_CLOCK_YEAR_LAST) {
    return context.UsageError("the controller clock holds the years 1980 to 2079 only");
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  ClockRecord record = EncodeClock(time);
  uint32_t rc = session->api().ClockDataWrite(session->unit(), &record, 0, 0);
  if (rc != 0) return context.OperationFailed("ClockDataWrite", rc);
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("set", TimeText(time))
                          .Add("dayName", DayName(time.dayOfWeek))
                          .Add("raw", RawFields(record)));
  } else {
    std::printf("clock set to %s %s\n", TimeText(time).c_str(), DayName(time.dayOfWeek));
  }
  return kExitOk;
}

}  // namespace lx36ctl
