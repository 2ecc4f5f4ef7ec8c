// lx36web's HTTP server: the page, Chart.js, and the JSON API behind the access rules. The
// token is made fresh at each start; API calls carry it in the X-LX36-Token header (GET may
// instead carry it as ?token=, which an event stream needs), so a page of another site that
// makes the browser send a request has no token to send.
#ifndef LX36WEB_WEB_SERVER_H
#define LX36WEB_WEB_SERVER_H

#include <httplib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "api_routes.h"
#include "guarded_server.h"

namespace lx36web {

// JSON bodies; an uploaded file may be larger (file_routes.cpp).
constexpr size_t kMaxBodyBytes = size_t{64} * 1024;
constexpr size_t kMaxUploadBytes = size_t{8} * 1024 * 1024;
constexpr const char* kTokenHeader = "X-LX36-Token";

// 32 hexadecimal digits from the system's random source.
std::string NewAccessToken();

class WebServer {
 public:
  // controllers[0] is served under /api as well as under /api/c/NAME.
  WebServer(std::vector<ApiContext*> controllers, std::string token, std::string chartJs);

  // Binds to options.listen and options.webPort (0: a free port). False with a reason.
  bool Bind(std::string* error);
  uint16_t port() const { return port_; }
  // Serves until Stop().
  bool Run() { return server_.listen_after_bind(); }
  void Stop() { server_.stop(); }

 private:
  httplib::Server::HandlerResponse CheckAccess(const httplib::Request& req, httplib::Response& res) const;
  void AddPageRoutes();

  std::vector<ApiContext*> controllers_;
  ApiContext& context_;  // the first
  std::string token_;
  std::string chartJs_;  // the file's content; empty when it was not found
  std::string chartJsPath_;
  GuardedServer server_;
  uint16_t port_ = 0;
};

}  // namespace lx36web

#endif
