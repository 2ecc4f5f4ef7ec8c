// lx36web: watch and drive controllers from a browser.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "api_routes.h"
#include "controller_set.h"
#include "web_options.h"
#include "web_server.h"

#ifndef LX36WEB_VERSION
#define LX36WEB_VERSION "unknown"
#endif

namespace lx36web {
namespace {

// Set by the signal handler, or by Main after serving, and polled by the watcher thread.
std::atomic<bool> stopRequested{false};

// Only sets the flag: locking, joining and printing are not allowed in a signal handler, so the
// watcher does the stopping.
extern "C" void OnSignal(int) { stopRequested = true; }

std::string UrlHost(const std::string& listen) {
  if (listen == "0.0.0.0" || listen == "::") return "127.0.0.1";
  return listen.find(':') != std::string::npos ? "[" + listen + "]" : listen;
}

// Exits 2 for bad options or keywords, 3 when the controllers or the server cannot start, 1 when
// serving fails, and 0 after a normal stop, --help or --version.
int Main(int argc, char** argv) {
  WebOptions options;
  std::string error;
  if (!ParseWebOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "lx36web: %s\n(lx36web --help lists the options)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    PrintUsage(stdout);
    return 0;
  }
  if (options.version) {
    std::printf("lx36web %s\n", LX36WEB_VERSION);
    return 0;
  }

  lx36host::DriveKeywords keywords;
  if (!lx36host::GatherDriveKeywords(options.controller, &keywords, &error)) {
    std::fprintf(stderr, "lx36web: %s\n", error.c_str());
    return 2;
  }
  ControllerSet controllers;
  if (!controllers.Start(options, keywords, &error)) {
    std::fprintf(stderr, "lx36web: %s\n", error.c_str());
    return 3;
  }
  const std::string token = NewAccessToken();
  WebServer server(controllers.Contexts(), token, options.chartJs);
  // Bound before the URL is printed, since that line needs the port.
  if (!server.Bind(&error)) {
    std::fprintf(stderr, "lx36web: %s\n", error.c_str());
    return 3;
  }

  if (options.listen != "127.0.0.1" && options.listen != "::1" && options.listen != "localhost") {
    std::fprintf(stderr,
                 "lx36web: listening on %s: other machines can reach the page, and plain HTTP carries the "
                 "token readably over the network\n",
                 options.listen.c_str());
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  for (const ApiContext* controller : controllers.Contexts()) {
    std::printf(
        "lx36web: controller %s at %s%s, %s coding, class %s%s\n", controller->name.c_str(),
        controller->link.Endpoint().c_str(), controller->link.embedded() ? " (embedded simulator)" : "",
        lx36host::CodingName(controller->controller.coding),
        lx36host::UnitClassName(controller->controller.unitClass), options.readOnly ? ", read-only" : "");
  }
  std::printf("lx36web: access token %s\n", token.c_str());
  // The token follows '#', a part browsers keep out of the requests they send.
  std::printf("lx36web: open http://%s:%u/#token=%s\n", UrlHost(options.listen).c_str(),
              static_cast<unsigned>(server.port()), token.c_str());
  // Output to a pipe or file is buffered, and Run may not return for long, so the URL is pushed
  // out now.
  std::fflush(stdout);

  // Event streams wait inside the server's threads, so they are ended first; then the server.
  std::thread watcher([&] {
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    controllers.Shutdown();
    server.Stop();
  });
  bool served = server.Run();
  // Run may also return without a signal. The flag then lets the watcher leave its loop; without
  // it the join would never end.
  stopRequested = true;
  watcher.join();
  return served ? 0 : 1;
}

}  // namespace
}  // namespace lx36web

int main(int argc, char** argv) { return lx36web::Main(argc, argv); }
