// The controller list: one row a controller, read fresh at each call, for the overview the page
// shows when lx36web watches several.
#include "api_reply.h"
#include "api_routes.h"

namespace lx36web {
namespace {

Json Row(ApiContext& context) {
  Json row = {{"name", context.name}, {"online", false}, {"lastError", nullptr}};
  context.link.Use([&](lx36host::Session& session) {
    row["endpoint"] = session.Endpoint();
    Json status;
    Json clock;
    uint32_t rc = ReadStatus(session, &status);
    const char* operation = "StatusInformationRead";
    if (rc == 0) {
      row["state"] = status["state"];
      rc = ReadClock(session, &clock);
      operation = "ClockDataRead";
    }
    if (rc == 0) {
      row["online"] = true;
      row["clock"] = clock.value("time", "not set");
    } else {
      row["lastError"] = {{"operation", operation}, {"result", DescribeResult(rc)}};
    }
  });
  // A controller that answers may still fail its sampling.
  Json sampling = context.sampler.Snapshot();
  if (row["lastError"].is_null() && !sampling["error"].is_null()) row["lastError"] = sampling["error"];
  row["sampling"] = sampling["running"];
  return row;
}

}  // namespace

void AddOverviewRoute(httplib::Server& server, const std::vector<ApiContext*>& controllers) {
  server.Get("/api/controllers", [controllers](const httplib::Request&, httplib::Response& res) {
    Json rows = Json::array();
    for (ApiContext* context : controllers) rows.push_back(Row(*context));
    ReplyOk(res, {{"controllers", std::move(rows)}});
  });
}

}  // namespace lx36web
