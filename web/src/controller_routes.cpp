// Controller operations: identification, status, error information, clock, remote operations.
#include <cstdio>
#include <vector>

#include "api_reply.h"
#include "api_routes.h"
#include "error_words.h"
#include "lx36ether/lx36ether.h"
#include "lx36host/clock_calendar.h"
#include "lx36host/status_record.h"

namespace lx36web {
namespace {

using lx36host::Session;
using lx36host::StateName;

// Both the buffer's size and the count given to the driver, which must agree. Counted from SD0,
// the values run to SD26.
constexpr int kErrorWords = 27;

void Identify(ApiContext& context, httplib::Response& res) {
  // The lock is held until the reply is built. Nothing inside may call link.Use again: the mutex
  // is not recursive, so the thread would wait for itself.
  context.link.Use([&](Session& session) {
    uint32_t code = 0;
    char model[32] = {};
    uint32_t rc = Lx36Identify(session.client(), &code, model, sizeof model);
    if (rc != 0) return ReplyResult(res, "Confirmation", rc);
    // Room enough for any code: "0x", at most eight digits and the terminator make 11 characters.
    // A code of 5 is padded to 0x05.
    char type[16];
    std::snprintf(type, sizeof(type), "0x%02X", code);
    const lx36host::GlobalOptions& options = context.controller;
    ReplyOk(res, {{"model", model},
                  {"cpuType", code},
                  {"cpuTypeHex", type},
                  {"endpoint", session.Endpoint()},
                  {"embedded", session.embedded()},
                  {"coding", lx36host::CodingName(options.coding)},
                  {"class", lx36host::UnitClassName(options.unitClass)},
                  {"readOnly", context.options.readOnly},
                  {"name", context.name}});
  });
}

void Status(ApiContext& context, httplib::Response& res) {
  context.link.Use([&](Session& session) {
    Json status;
    uint32_t rc = ReadStatus(session, &status);
    if (rc != 0) return ReplyResult(res, "StatusInformationRead", rc);
    ReplyOk(res, status);
  });
}

void Errors(ApiContext& context, httplib::Response& res) {
  context.link.Use([&](Session& session) {
    int32_t words = 0;
    std::vector<uint16_t> block(kErrorWords);
    uint32_t rc = Lx36ErrorInformationRead(session.client(), block.data(), kErrorWords, &words);
    if (rc != 0) return ReplyResult(res, "ErrorInformationRead", rc);
    // The size is in bytes, so 27 words give 54. The values list has kErrorWords entries whatever
    // count the driver stored, with zeros where it wrote nothing.
    ReplyOk(res,
            {{"size", 2 * words}, {"first", "SD0"}, {"values", block}, {"fields", DecodeErrorWords(block)}});
  });
}

void ClockRead(ApiContext& context, httplib::Response& res) {
  context.link.Use([&](Session& session) {
    Json clock;
    uint32_t rc = ReadClock(session, &clock);
    if (rc != 0) return ReplyResult(res, "ClockDataRead", rc);
    ReplyOk(res, clock);
  });
}

// {"time": "YYYY-MM-DDTHH:MM:SS"}, or no time: the host's local time.
void ClockSet(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  // The body and the time are checked before the link is taken, so a bad request neither waits for
  // the controller nor reaches it.
  Json body;
  if (!ParseBody(req, res, &body)) return;
  // Stays in force when the body has no "time"; otherwise ParseCalendarTime replaces it.
  lx36host::CalendarTime time = lx36host::HostTime();
  if (body.contains("time")) {
    std::string text;
    if (!TakeString(body, "time", res, &text)) return;
    if (!lx36host::ParseCalendarTime(text, &time)) {
      return ReplyError(res, 400, "'" + text + "' is not a time YYYY-MM-DDTHH:MM:SS (1980 to 2079)");
    }
  }
  // Also covers the host's own time, which did not pass through the parser: a host clock standing
  // at 2085 is refused here.
  if (time.year < LX36_CLOCK_YEAR_FIRST || time.year > LX36_CLOCK_YEAR_LAST) {
    return ReplyError(res, 400, "the controller clock holds the years 1980 to 2079 only");
  }
  const Lx36Clock clock{time.year, time.month, time.day, time.hour, time.minute, time.second, time.dayOfWeek};
  context.link.Use([&](Session& session) {
    uint32_t rc = Lx36ClockWrite(session.client(), &clock);
    if (rc != 0) return ReplyResult(res, "ClockDataWrite", rc);
    ReplyOk(res, {{"set", lx36host::TimeText(time)}, {"dayName", lx36host::DayName(time.dayOfWeek)}});
  });
}

using RemoteFn = uint32_t (*)(Lx36Client* client, int32_t mode, int32_t clearMode);

// One row per remote operation: the route, the name used in replies, the driver call, and which of
// the two parameters are read from the body and echoed back.
struct RemoteOperation {
  const char* path;
  const char* operation;
  RemoteFn call;
  bool takesMode;
  bool takesClear;
};

// The driver's functions differ in their parameters. Lambdas without captures convert to the one
// RemoteFn type and drop the arguments their operation does not take. The routes keep references
// to these rows, so the table has to live as long as the server.
const RemoteOperation kRemoteOperations[] = {
    {"/api/remote/run", "RemoteRun",
     [](Lx36Client* client, int32_t mode, int32_t clearMode) {
       return Lx36RemoteRun(client, mode, clearMode);
     },
     true, true},
    {"/api/remote/stop", "RemoteStop",
     [](Lx36Client* client, int32_t, int32_t) { return Lx36RemoteStop(client); }, false, false},
    {"/api/remote/pause", "RemotePause",
     [](Lx36Client* client, int32_t mode, int32_t) { return Lx36RemotePause(client, mode); }, true, false},
    {"/api/remote/reset", "RemoteReset",
     [](Lx36Client* client, int32_t, int32_t) { return Lx36RemoteReset(client); }, false, false},
    {"/api/remote/latch-clear", "RemoteLatchClear",
     [](Lx36Client* client, int32_t, int32_t) { return Lx36RemoteLatchClear(client); }, false, false},
};

// Mode and clear mode go to the driver as the page sent them, so the driver's own checks apply.
void Remote(ApiContext& context, const RemoteOperation& operation, const httplib::Request& req,
            httplib::Response& res) {
  Json body;
  if (!ParseBody(req, res, &body)) return;
  // These defaults go to the driver when the page leaves a member out.
  int64_t mode = 1;
  int64_t clear = 0;
  // The range is that of uint32_t, so the cast below loses no bits. A mode sent to an operation
  // that takes none, such as stop, is ignored rather than refused.
  if (operation.takesMode && body.contains("mode") &&
      !TakeInteger(body, "mode", 0, 0xFFFFFFFFLL, res, &mode)) {
    return;
  }
  // Exactly the range of int32_t, so narrowing clear for the call cannot change its value.
  if (operation.takesClear && body.contains("clear") &&
      !TakeInteger(body, "clear", -2147483648LL, 2147483647LL, res, &clear)) {
    return;
  }
  // A mode above 2^31 keeps its bits: the driver reads the record's mode unsigned.
  const auto modeBits = static_cast<int32_t>(static_cast<uint32_t>(mode));
  context.link.Use([&](Session& session) {
    uint32_t rc = operation.call(session.client(), modeBits, static_cast<int32_t>(clear));
    if (rc != 0) return ReplyResult(res, operation.operation, rc);
    Json reply = {{"operation", operation.operation}};
    // Echoes the number as the page sent it, not the signed form given to the driver: 2147483648
    // comes back as such, not as -2147483648.
    if (operation.takesMode) reply["mode"] = mode;
    if (operation.takesClear) reply["clear"] = clear;
    ReplyOk(res, reply);
  });
}

}  // namespace

// Takes the session itself, so the caller must already be inside link.Use. On failure *status is
// left as it was, and the caller turns the code into a reply.
uint32_t ReadStatus(const Session& session, Json* status) {
  Lx36Status record{};
  uint32_t rc = Lx36StatusRead(session.client(), &record);
  if (rc != 0) return rc;
  *status = {{"state", StateName(record.state)}, {"stateCode", record.state},
             {"switchCode", record.switchCode},  {"scanSD520", record.scanValue520},
             {"scanSD524", record.scanValue524}, {"scanSD526", record.scanValue526}};
  return 0;
}

// Needs the link's lock held by the caller, like ReadStatus. A clock that was read but does not
// decode is no failure: the result is still 0, with "valid" false and without "time" and
// "dayName".
uint32_t ReadClock(const Session& session, Json* clock) {
  ClockRecord record{};
  uint32_t rc = Lx36ClockRecordRead(session.client(), &record);
  if (rc != 0) return rc;
  lx36host::CalendarTime time{};
  Json body = {{"valid", lx36host::DecodeClock(record, &time)}};
  if (body["valid"].get<bool>()) {
    body["time"] = lx36host::TimeText(time);
    body["dayName"] = lx36host::DayName(time.dayOfWeek);
  }
  // Added whether or not the record decodes, so an invalid clock still shows what was read. The
  // body is moved to *clock only once complete.
  body["raw"] = {{"year", record.year},           {"month", record.month}, {"day", record.day},
                 {"dayOfWeek", record.dayOfWeek}, {"hour", record.hour},   {"minute", record.minute},
                 {"second", record.second}};
  *clock = std::move(body);
  return 0;
}

// The handlers keep a reference to context, not a copy, so it must stay at its address for as long
// as the server can run them.
void AddControllerRoutes(httplib::Server& server, ApiContext& context, const std::string& base) {
  server.Get(base + "/identify",
             [&context](const httplib::Request&, httplib::Response& res) { Identify(context, res); });
  server.Get(base + "/status",
             [&context](const httplib::Request&, httplib::Response& res) { Status(context, res); });
  server.Get(base + "/errors",
             [&context](const httplib::Request&, httplib::Response& res) { Errors(context, res); });
  server.Get(base + "/clock",
             [&context](const httplib::Request&, httplib::Response& res) { ClockRead(context, res); });
  server.Post(base + "/clock", [&context](const httplib::Request& req, httplib::Response& res) {
    ClockSet(context, req, res);
  });
  // By reference, so that the handler's capture refers to the static table row and not to a loop
  // copy that would be gone when a request arrives.
  for (const RemoteOperation& operation : kRemoteOperations) {
    // Skips the four characters of "/api", which base already brings: "/api/remote/run" under
    // "/api/c/NAME" becomes "/api/c/NAME/remote/run". Each path in the table must therefore begin
    // with "/api".
    server.Post(base + (operation.path + 4),
                [&context, &operation](const httplib::Request& req, httplib::Response& res) {
                  Remote(context, operation, req, res);
                });
  }
}

}  // namespace lx36web
