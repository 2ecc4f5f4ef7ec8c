// lx36sim: the simulated controller as a TCP or UDP server on a local address, until stopped
// by an interrupt or termination signal. The first line on stdout names the address bound.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "lx36sim/controller.h"
#include "lx36sim/program_file.h"
#include "lx36sim/server.h"
#include "test_rig.h"

namespace {

// The one link between the signal handler and main: the handler sets it and the wait loop polls it
// every 50 ms.
std::atomic<bool> stopRequested{false};

// Only sets the flag, because a handler may interrupt code at a point where stdio or locks are in
// use. Stopping the server and printing the summary are left to main.
extern "C" void OnSignal(int) { stopRequested = true; }

// The caller picks the stream: --help prints to stdout and exits 0, a bad option prints to stderr
// and exits 2.
void Usage(FILE* out) {
  std::fputs(
      "usage: lx36sim [--port N] [--ascii | --binary] [--udp] [--host ADDRESS] [--load DIR] [--sample]\n"
      "               [--max-connections N] [--read-timeout MS] [--idle-timeout MS]\n"
      "  --port N        port to listen on (default 5000; 0 binds a free port)\n"
      "  --ascii         ASCII coding (default)\n"
      "  --binary        binary coding\n"
      "  --udp           serve UDP datagrams instead of TCP connections\n"
      "  --host ADDRESS  address to bind (default 127.0.0.1)\n"
      "  --load DIR      load drive contents from DIR/0 ... DIR/4 (one file per controller file)\n"
      "  --max-connections N  TCP connections served at once, 1 to 4096 (default 64); one more\n"
      "                  is closed at once\n"
      "  --read-timeout MS    a request frame must be whole this long after its first byte\n"
      "                  (default 5000)\n"
      "  --idle-timeout MS    a connection without a request this long is closed (default\n"
      "                  600000; 0: never)\n"
      "  --sample        put sample files on drive 0 (MAIN.TPG, SUB.TPG, PARAM.TPA, ...)\n"
      "  --preload FILE  device values, buffer memory, module buffers and drive contents from a JSON file\n"
      "  --fault SPEC    arm a fault (repeatable): end:N[:CODE]  command:CMD[:CODE[:TIMES]]\n"
      "                  drop[:COUNT]  truncate:BYTES  delay:MS[:COUNT]   (CODE and CMD in hex)\n"
      "  --log           one line a request on stderr: time, command, device, count, end code\n"
      "  --log-json      the same as JSON lines\n"
      "Prints \"listening on ADDRESS:PORT\" first, then serves until interrupted (SIGINT or SIGTERM),\n"
      "and then what it served on stderr.\n",
      out);
}

// Accepts a whole decimal string from 0 to 65535 and leaves *port alone on failure, so the default
// survives.
bool ParsePort(const char* text, uint16_t* port) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // end == text catches input without digits, and *end catches a tail such as "80x". A number too
  // large for long needs no errno test: strtol then returns LONG_MAX or LONG_MIN, which the range
  // refuses.
  if (end == text || *end != '\0' || v < 0 || v > 65535) return false;
  *port = static_cast<uint16_t>(v);
  return true;
}

// Same parsing as ParsePort with inclusive bounds from the caller. Both bounds must fit an int,
// since the accepted value is narrowed to one.
bool ParseCount(const char* text, long low, long high, int* value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  lx36sim::ServerOptions options;
  options.port = 5000;
  lx36sim::Coding coding = lx36sim::Coding::kAscii;
  std::string loadDir;
  std::string preloadFile;
  std::vector<std::string> faultSpecs;
  bool logRequests = false;
  bool logJson = false;
  bool sample = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value but stands last fails its own branch and falls through to the
    // final else, hence "unknown or incomplete" there.
    bool hasValue = i + 1 < argc;
    if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    }
    if (a == "--ascii") {
      coding = lx36sim::Coding::kAscii;
    } else if (a == "--binary") {
      coding = lx36sim::Coding::kBinary;
    } else if (a == "--udp") {
      options.udp = true;
    } else if (a == "--port" && hasValue) {
      // ++i consumes the value, so argv[i] in the message below is the rejected text, not the
      // option.
      if (!ParsePort(argv[++i], &options.port)) {
        std::fprintf(stderr, "lx36sim: not a port number: %s\n", argv[i]);
        return 2;
      }
    } else if (a == "--host" && hasValue) {
      options.host = argv[++i];
    } else if (a == "--sample") {
      sample = true;
    } else if (a == "--max-connections" && hasValue) {
      if (!ParseCount(argv[++i], 1, 4096, &options.maxConnections)) {
        std::fprintf(stderr, "lx36sim: --max-connections takes 1 to 4096, not %s\n", argv[i]);
        return 2;
      }
    } else if ((a == "--read-timeout" || a == "--idle-timeout") && hasValue) {
      int* target = a == "--read-timeout" ? &options.readTimeoutMs : &options.idleTimeoutMs;
      // Zero is allowed only for the idle timeout, where it means never. The upper bound is 24
      // hours in milliseconds and fits an int.
      if (!ParseCount(argv[++i], a == "--read-timeout" ? 1 : 0, 86400000, target)) {
        std::fprintf(stderr, "lx36sim: %s takes milliseconds, not %s\n", a.c_str(), argv[i]);
        return 2;
      }
    } else if (a == "--load" && hasValue) {
      loadDir = argv[++i];
    } else if (a == "--preload" && hasValue) {
      preloadFile = argv[++i];
    } else if (a == "--fault" && hasValue) {
      // Kept as text until the controller exists, which has to wait for the end of the loop
      // because a later option can still change the coding.
      faultSpecs.emplace_back(argv[++i]);
    } else if (a == "--log" || a == "--log-json") {
      // Either option turns logging on; if both are given, the last one decides the format.
      logJson = a == "--log-json";
      logRequests = true;
    } else {
      std::fprintf(stderr, "lx36sim: unknown or incomplete option: %s\n", a.c_str());
      Usage(stderr);
      return 2;
    }
  }

  lx36sim::Controller controller(coding);
  controller.SetLogLimit(1000);  // nobody reads the log of the program; keep its memory bounded
  controller.model().SetClock(lx36sim::HostClock());
  // Drive contents are filled in a fixed order whatever the order of the options: samples first,
  // then the preload file, then the --load directory.
  if (sample) lx36sim::AddSampleFiles(&controller.model().files());
  std::string rigError;
  if (!preloadFile.empty() && !lx36sim::PreloadFile(preloadFile, controller, &rigError)) {
    std::fprintf(stderr, "lx36sim: %s\n", rigError.c_str());
    return 1;
  }
  // A bad fault spec exits with 2 like other command line errors, while files that fail to load
  // and a server that fails to start exit with 1.
  for (const std::string& spec : faultSpecs) {
    if (!lx36sim::ArmFault(spec, controller.faults(), &rigError)) {
      std::fprintf(stderr, "lx36sim: %s\n", rigError.c_str());
      return 2;
    }
  }
  // Counted for the summary at the stop; called under the controller's lock, one at a time.
  long served = 0;
  long refused = 0;
  // Installed before the server starts, so that the first request is counted too. The lambda
  // refers to locals of main, so it must not be called after they are gone; the server is declared
  // later and is therefore destroyed before them.
  controller.SetRequestObserver([&](const lx36sim::RequestRecord& record) {
    ++served;
    if (record.endCode != 0) ++refused;
    if (logRequests) {
      std::fprintf(stderr, "%s\n", lx36sim::RequestLogLine(record, logJson).c_str());
      std::fflush(stderr);
    }
  });
  if (!loadDir.empty()) {
    std::string error;
    int loaded = controller.model().files().LoadDirectory(loadDir, &error);
    // A negative result is the failure; a count of 0 is accepted and reported.
    if (loaded < 0) {
      std::fprintf(stderr, "lx36sim: %s\n", error.c_str());
      return 1;
    }
    std::fprintf(stderr, "lx36sim: loaded %d files from %s\n", loaded, loadDir.c_str());
  }
  lx36sim::Server server(controller);
  std::string error;
  if (!server.Start(options, &error)) {
    std::fprintf(stderr, "lx36sim: %s\n", error.c_str());
    return 1;
  }
  // Set before the address is printed, so a rig that waits for that line can signal at once and
  // still get the orderly stop.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // The port comes from the server, not from the options: with --port 0 only the server knows
  // which port was bound.
  std::printf("listening on %s:%u (%s, %s)\n", options.host.c_str(), static_cast<unsigned>(server.port()),
              coding == lx36sim::Coding::kAscii ? "ascii" : "binary", options.udp ? "udp" : "tcp");
  // stdout is usually fully buffered on a pipe; without the flush a waiting parent process would
  // not see the line while the server runs.
  std::fflush(stdout);
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const int connections = server.connectionsAccepted();
  server.Stop();
  std::fprintf(stderr, "lx36sim: stopped; served %ld requests (%ld refused with an end code)", served,
               refused);
  // UDP has no connections to count, so the phrase is left out; the newline is printed separately
  // to close the line in both cases.
  if (!options.udp) std::fprintf(stderr, " on %d connections", connections);
  std::fprintf(stderr, "\n");
  return 0;
}
