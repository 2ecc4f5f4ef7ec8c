// The routes of the JSON API, by family. Each registers its handlers on the server; the access
// rules (token, read-only) are applied before any of them runs (web_server.cpp).
#ifndef LX36WEB_API_ROUTES_H
#define LX36WEB_API_ROUTES_H

#include <httplib.h>

#include "controller_link.h"
#include "device_table.h"
#include "monitor_sampler.h"
#include "web_options.h"

namespace lx36web {

struct ApiContext {
  ControllerLink& link;
  MonitorSampler& sampler;
  DeviceTable& table;
  const WebOptions& options;
};

// GET /api/read, GET /api/table, POST /api/write, POST /api/bit, GET /api/random-read
void AddDeviceRoutes(httplib::Server& server, ApiContext& context);
// GET /api/identify, /api/status, /api/errors, GET and POST /api/clock, POST /api/remote/...
void AddControllerRoutes(httplib::Server& server, ApiContext& context);
// POST /api/monitor, POST /api/monitor/stop, GET /api/monitor, GET /api/monitor/events
void AddMonitorRoutes(httplib::Server& server, ApiContext& context);
// GET /api/files: the drive listing, once the driver offers the file operations.
void AddFileRoutes(httplib::Server& server, ApiContext& context);

}  // namespace lx36web

#endif
