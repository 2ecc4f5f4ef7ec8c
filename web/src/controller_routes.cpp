// Controller operations: identification, status, error information, clock, remote operations.
#include <cstdio>
#include <vector>

#include "api_reply.h"
#include "api_routes.h"
#include "error_words.h"
#include "lx36host/clock_calendar.h"
#include "lx36host/status_record.h"

namespace lx36web {
namespace {

using lx36host::kUnmappedCode;
using lx36host::Session;
using lx36host::StateName;

constexpr int kErrorWords = 27;

void Identify(ApiContext& context, httplib::Response& res) {
  context.link.Use([&](Session& session) {
    uint32_t code = 0;
    char model[32] = {};
    uint32_t rc = session.api().Confirmation(session.unit(), 0, &code, model);
    if (rc != 0) return ReplyResult(res, "Confirmation", rc);
    model[sizeof(model) - 1] = '\0';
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
    int32_t size = 0;
    std::vector<uint16_t> block(kErrorWords);
    uint32_t rc = session.api().ErrorInformationRead(session.unit(), &size, block.data());
    if (rc != 0) return ReplyResult(res, "ErrorInformationRead", rc);
    ReplyOk(res, {{"size", size}, {"first", "SD0"}, {"values", block}, {"fields", DecodeErrorWords(block)}});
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
  Json body;
  if (!ParseBody(req, res, &body)) return;
  lx36host::CalendarTime time = lx36host::HostTime();
  if (body.contains("time")) {
    std::string text;
    if (!TakeString(body, "time", res, &text)) return;
    if (!lx36host::ParseCalendarTime(text, &time)) {
      return ReplyError(res, 400, "'" + text + "' is not a time YYYY-MM-DDTHH:MM:SS (1980 to 2079)");
    }
  }
  if (time.year < 1980 || time.year > 2079) {
    return ReplyError(res, 400, "the controller clock holds the years 1980 to 2079 only");
  }
  ClockRecord record = lx36host::EncodeClock(time);
  context.link.Use([&](Session& session) {
    uint32_t rc = session.api().ClockDataWrite(session.unit(), &record, 0, 0);
    if (rc != 0) return ReplyResult(res, "ClockDataWrite", rc);
    ReplyOk(res, {{"set", lx36host::TimeText(time)}, {"dayName", lx36host::DayName(time.dayOfWeek)}});
  });
}

using RemoteFn = decltype(&::RemoteRun);

struct RemoteOperation {
  const char* path;
  const char* operation;
  RemoteFn lx36host::DriverApi::*entry;
  bool takesMode;
  bool takesClear;
};

const RemoteOperation kRemoteOperations[] = {
    {"/api/remote/run", "RemoteRun", &lx36host::DriverApi::RemoteRun, true, true},
    {"/api/remote/stop", "RemoteStop", &lx36host::DriverApi::RemoteStop, false, false},
    {"/api/remote/pause", "RemotePause", &lx36host::DriverApi::RemotePause, true, false},
    {"/api/remote/reset", "RemoteReset", &lx36host::DriverApi::RemoteReset, false, false},
    {"/api/remote/latch-clear", "RemoteLatchClear", &lx36host::DriverApi::RemoteLatchClear, false, false},
};

// The record always goes with the request, so the driver's own checks of mode and clear mode
// apply to what the page sent.
void Remote(ApiContext& context, const RemoteOperation& operation, const httplib::Request& req,
            httplib::Response& res) {
  Json body;
  if (!ParseBody(req, res, &body)) return;
  int64_t mode = 1;
  int64_t clear = 0;
  if (operation.takesMode && body.contains("mode") &&
      !TakeInteger(body, "mode", 0, 0xFFFFFFFFLL, res, &mode)) {
    return;
  }
  if (operation.takesClear && body.contains("clear") &&
      !TakeInteger(body, "clear", -2147483648LL, 2147483647LL, res, &clear)) {
    return;
  }
  RemoteOperationRecord record{};
  record.size = sizeof(RemoteOperationRecord);
  record.mode = static_cast<uint32_t>(mode);
  record.clearMode = static_cast<int32_t>(clear);
  context.link.Use([&](Session& session) {
    uint32_t rc = (session.api().*operation.entry)(session.unit(), &record);
    if (rc != 0) return ReplyResult(res, operation.operation, rc);
    Json reply = {{"operation", operation.operation}};
    if (operation.takesMode) reply["mode"] = mode;
    if (operation.takesClear) reply["clear"] = clear;
    ReplyOk(res, reply);
  });
}

}  // namespace

uint32_t ReadStatus(const Session& session, Json* status) {
  StatusInformationRecord record{};
  record.stateCode = kUnmappedCode;
  record.switchCode = kUnmappedCode;
  uint32_t rc = session.api().StatusInformationRead(session.unit(), &record);
  if (rc != 0) return rc;
  *status = {{"state", StateName(record.stateCode)}, {"stateCode", record.stateCode},
             {"switchCode", record.switchCode},      {"scanSD520", record.scanValue520},
             {"scanSD524", record.scanValue524},     {"scanSD526", record.scanValue526}};
  return 0;
}

uint32_t ReadClock(const Session& session, Json* clock) {
  ClockRecord record{};
  uint32_t rc = session.api().ClockDataRead(session.unit(), &record);
  if (rc != 0) return rc;
  lx36host::CalendarTime time{};
  Json body = {{"valid", lx36host::DecodeClock(record, &time)}};
  if (body["valid"].get<bool>()) {
    body["time"] = lx36host::TimeText(time);
    body["dayName"] = lx36host::DayName(time.dayOfWeek);
  }
  body["raw"] = {{"year", record.year},           {"month", record.month}, {"day", record.day},
                 {"dayOfWeek", record.dayOfWeek}, {"hour", record.hour},   {"minute", record.minute},
                 {"second", record.second}};
  *clock = std::move(body);
  return 0;
}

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
  for (const RemoteOperation& operation : kRemoteOperations) {
    server.Post(base + (operation.path + 4),
                [&context, &operation](const httplib::Request& req, httplib::Response& res) {
                  Remote(context, operation, req, res);
                });
  }
}

}  // namespace lx36web
