// The drive listing with download and upload. The driver does not offer the file operations yet
// (every unit class answers ErrUnsupported), so the listing says so; the page shows the panel
// and its message. Whatever comes here must never put a drive keyword into a reply or the log.
#include "api_reply.h"
#include "api_routes.h"

namespace lx36web {

void AddFileRoutes(httplib::Server& server, ApiContext&) {
  server.Get("/api/files", [](const httplib::Request&, httplib::Response& res) {
    ReplyError(res, 501, "the driver does not offer the controller file operations yet");
  });
}

}  // namespace lx36web
