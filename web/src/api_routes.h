// The routes of the JSON API, by family. Each registers its handlers on the server under base
// ("/api" for the first controller, "/api/c/NAME" for each by name); the access rules (token,
// read-only) are applied before any of them runs (web_server.cpp).
#ifndef LX36WEB_API_ROUTES_H
#define LX36WEB_API_ROUTES_H

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "controller_link.h"
#include "device_table.h"
#include "monitor_sampler.h"
#include "web_options.h"

namespace lx36web {

// One controller's part of the API.
struct ApiContext {
  std::string name;                           // as --controller named it
  const lx36host::GlobalOptions& controller;  // how it is reached
  ControllerLink& link;
  MonitorSampler& sampler;
  DeviceTable& table;
  const WebOptions& options;
};

// The controller's status and clock as the API reports them; the driver's code (0: *json set).
uint32_t ReadStatus(const lx36host::Session& session, nlohmann::json* status);
uint32_t ReadClock(const lx36host::Session& session, nlohmann::json* clock);

// GET /api/controllers: a row per controller (state, clock, online, last error).
void AddOverviewRoute(httplib::Server& server, const std::vector<ApiContext*>& controllers);

// GET /api/read, GET /api/table, POST /api/write, POST /api/bit, GET /api/random-read
void AddDeviceRoutes(httplib::Server& server, ApiContext& context, const std::string& base);
// GET /api/identify, /api/status, /api/errors, GET and POST /api/clock, POST /api/remote/...
void AddControllerRoutes(httplib::Server& server, ApiContext& context, const std::string& base);
// POST /api/monitor, POST /api/monitor/stop, GET /api/monitor, GET /api/monitor/events
void AddMonitorRoutes(httplib::Server& server, ApiContext& context, const std::string& base);
// GET /api/files: the drive listing, once the driver offers the file operations.
void AddFileRoutes(httplib::Server& server, ApiContext& context, const std::string& base);

}  // namespace lx36web

#endif
