/*
 * Serves the page, Chart.js and the JSON API over one httplib server, and decides which API calls
 * may go through. The constructor loads Chart.js, sets limits, headers and handlers, then
 * registers the routes of each controller; Bind takes the port, and Run can serve only after that.
 * A request first meets CheckAccess, which either answers it with an error or lets routing go on
 * to a page or API handler. Replies with an error status then pass the error handler, which fills
 * in a reason where the body is still empty.
 */
#include "web_server.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>

#include "api_reply.h"
#include "page_assets.h"

namespace lx36web {
namespace {

// Where Debian's libjs-chart.js keeps its browser build.
const char* const kChartJsPlaces[] = {"/usr/share/javascript/chart.js/chart.umd.js",
                                      "/usr/share/javascript/chart.js/chart.min.js",
                                      "/usr/share/javascript/chart.js/Chart.min.js"};

bool ReadFile(const std::string& path, std::string* content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  *content = text.str();
  // An empty file counts as not found, so the constructor goes on to the next place in its list.
  return !content->empty();
}

// The same time whatever the first differing character is.
bool SameToken(const std::string& given, const std::string& token) {
  // A length mismatch sets a bit that the loop can't clear, so a longer string that begins with
  // the whole token still fails. The loop length depends on the token alone, and characters
  // missing from a shorter string count as 0.
  unsigned char difference = given.size() == token.size() ? 0 : 1;
  for (size_t i = 0; i < token.size(); ++i) {
    difference |= static_cast<unsigned char>(token[i] ^ (i < given.size() ? given[i] : 0));
  }
  return difference == 0;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The call a path names, whichever controller it is for: /api/c/NAME/monitor is /api/monitor.
std::string CallPath(const std::string& path) {
  if (!StartsWith(path, "/api/c/")) return path;
  // 7 is the length of "/api/c/", so the search finds the slash after the name:
  // /api/c/mill/files/keyword gives /api/files/keyword. With nothing after the name the result is
  // plain "/api".
  size_t slash = path.find('/', 7);
  return slash == std::string::npos ? "/api" : "/api" + path.substr(slash);
}

std::string ErrorReason(const httplib::Request& req, int status) {
  switch (status) {
    case 400:
      return "bad request";
    case 404:
      return StartsWith(req.path, "/api/") ? "no API call " + req.method + " " + req.path : "not found";
    case 413:
      // Quotes the upload limit because that is the one given to set_payload_max_length.
      return "the request body is larger than " + std::to_string(kMaxUploadBytes) + " bytes";
    case 414:
      return "the request line is too long";
    default:
      return "HTTP status " + std::to_string(status);
  }
}

}  // namespace

std::string NewAccessToken() {
  std::random_device source;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    // Zero padding keeps each part at 8 digits, so four draws give 32 even when a value is small;
    // the ninth char holds the terminating null.
    std::snprintf(part, sizeof(part), "%08x", static_cast<unsigned>(source()));
    token += part;
  }
  return token;
}

// The list must not be empty, since front() is taken at once, and controllers_ must stay declared
// before context_, which is initialised from it. The contexts are not owned and must outlive the
// server.
WebServer::WebServer(std::vector<ApiContext*> controllers, std::string token, std::string chartJs)
    : controllers_(std::move(controllers)),
      context_(*controllers_.front()),
      token_(std::move(token)),
      chartJsPath_(std::move(chartJs)) {
  // A path that was given is the only one tried; the usual places are searched only when it is
  // empty.
  if (!chartJsPath_.empty()) {
    ReadFile(chartJsPath_, &chartJs_);
  } else {
    for (const char* place : kChartJsPlaces) {
      if (ReadFile(place, &chartJs_)) {
        chartJsPath_ = place;
        break;
      }
    }
  }
  if (chartJs_.empty()) {
    std::fprintf(stderr, "lx36web: Chart.js not found%s%s; the page shows no trend chart\n",
                 chartJsPath_.empty() ? "" : " at ", chartJsPath_.c_str());
  }

  server_.set_payload_max_length(kMaxUploadBytes);
  server_.set_default_headers({
      {"X-Content-Type-Options", "nosniff"},
      {"Referrer-Policy", "no-referrer"},
      {"X-Frame-Options", "DENY"},
      {"Cache-Control", "no-store"},
      {"Content-Security-Policy",
       "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; object-src 'none'; "
       "frame-ancestors 'none'; base-uri 'none'; form-action 'none'"},
  });
  server_.set_pre_routing_handler(
      [this](const httplib::Request& req, httplib::Response& res) { return CheckAccess(req, res); });
  server_.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // A body already set by a route or by CheckAccess is kept, so its more exact message reaches
    // the client.
    if (res.body.empty()) ReplyError(res, res.status, ErrorReason(req, res.status));
  });
  server_.set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unknown";
        try {
          std::rethrow_exception(std::move(error));
        } catch (const std::exception& e) {
          // Something thrown that is not a std::exception leaves the text at "unknown".
          what = e.what();
        } catch (...) {
        }
        ReplyError(res, 500, "lx36web failed on this request: " + what);
      });
  // Writes, remote operations and refusals are worth a line; the path never has its query, so
  // the token never reaches the log.
  server_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    if (req.method == "GET" && res.status < 400) return;
    std::fprintf(stderr, "lx36web: %s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
  });

  AddPageRoutes();
  for (ApiContext* controller : controllers_) {
    for (const std::string& base : {std::string("/api/c/") + controller->name, std::string("/api")}) {
      // Only the first controller also gets the short base: with controllers a and b the bases are
      // /api/c/a, /api and /api/c/b.
      if (base == "/api" && controller != &context_) continue;
      AddDeviceRoutes(server_, *controller, base);
      AddControllerRoutes(server_, *controller, base);
      AddMonitorRoutes(server_, *controller, base);
      AddFileRoutes(server_, *controller, base);
    }
  }
  AddOverviewRoute(server_, controllers_);
}

httplib::Server::HandlerResponse WebServer::CheckAccess(const httplib::Request& req,
                                                        httplib::Response& res) const {
  using Result = httplib::Server::HandlerResponse;
  // The page and its scripts load without a token; only paths under /api/ need one.
  if (!StartsWith(req.path, "/api/")) return Result::Unhandled;
  bool get = req.method == "GET" || req.method == "HEAD";
  std::string given = req.get_header_value(kTokenHeader);
  // The header wins when both are present, and a POST with the token only in its query is refused
  // with 401.
  if (given.empty() && get) given = req.get_param_value("token");
  if (given.empty()) {
    ReplyError(res, 401,
               get ? "the access token is missing: send it in the X-LX36-Token header or as ?token="
                   : "the access token is missing: a POST sends it in the X-LX36-Token header");
    return Result::Handled;
  }
  if (!SameToken(given, token_)) {
    ReplyError(res, 403, "the access token is wrong: use the URL lx36web printed at its start");
    return Result::Handled;
  }
  // Sampling for the trend only reads, and a drive keyword only opens a drive for reading; every
  // other call that is not a GET changes the machine.
  const std::string call = CallPath(req.path);
  // The first controller's readOnly setting governs the calls of all controllers. Comparing the
  // shortened path makes the two exceptions hold under /api/c/NAME as well.
  if (context_.options.readOnly && !get && !StartsWith(call, "/api/monitor") &&
      call != "/api/files/keyword") {
    ReplyError(res, 403,
               "lx36web runs with --read-only: writes, clock settings and remote operations are refused");
    return Result::Handled;
  }
  return Result::Unhandled;
}

void WebServer::AddPageRoutes() {
  size_t count = 0;
  const PageAsset* assets = PageAssets(&count);
  for (size_t i = 0; i < count; ++i) {
    const PageAsset& asset = assets[i];
    // The handler keeps a reference to the table entry, not a copy, so the table must live as long
    // as the server.
    auto serve = [&asset](const httplib::Request&, httplib::Response& res) {
      res.set_content(reinterpret_cast<const char*>(asset.data), asset.size, asset.contentType);
    };
    server_.Get(asset.path, serve);
    if (std::string(asset.path) == "/index.html") server_.Get("/", serve);
  }
  server_.Get("/chart.js", [this](const httplib::Request&, httplib::Response& res) {
    if (chartJs_.empty()) {
      res.status = 404;
      // The body is a JavaScript comment, which a script tag can take, and being non-empty it is
      // not replaced by the error handler's reply.
      res.set_content(
          "// Chart.js was not found: install libjs-chart.js or start lx36web with --chart-js FILE\n",
          "text/javascript");
      return;
    }
    res.set_content(chartJs_, "text/javascript; charset=utf-8");
  });
}

bool WebServer::Bind(std::string* error) {
  const std::string& host = context_.options.listen;
  if (context_.options.webPort == 0) {
    // A failed bind returns a negative number, which leaves port_ at 0; on success port() reports
    // the port the system chose.
    int port = server_.bind_to_any_port(host);
    if (port > 0) port_ = static_cast<uint16_t>(port);
  } else if (server_.bind_to_port(host, context_.options.webPort)) {
    port_ = context_.options.webPort;
  }
  if (port_ == 0) {
    *error = "cannot listen on " + host + ":" + std::to_string(context_.options.webPort) +
             " (in use, or not an address of this machine)";
    return false;
  }
  return true;
}

}  // namespace lx36web
