// lx36sim: the simulated controller as a TCP or UDP server on a local address, until stopped
// by an interrupt or termination signal. The first line on stdout names the address bound.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "animation.h"
#include "fleet.h"
#include "lx36sim/controller.h"
#include "lx36sim/program_file.h"
#include "lx36sim/server.h"
#include "test_rig.h"

#ifndef LX36SIM_VERSION
// Printed by --version when the build defines no version of its own.
#define LX36SIM_VERSION "unknown"
#endif

namespace {

// Written by the signal handler and polled by the loop at the end of main.
std::atomic<bool> stopRequested{false};

// Only sets the flag: printing, locking and joining threads are not allowed in a signal handler,
// so main does all of that once its loop has seen the flag.
extern "C" void OnSignal(int) { stopRequested = true; }

// Goes to stdout when asked for with --help, and to stderr after an option that is not understood.
void Usage(FILE* out) {
  std::fputs(
      "usage: lx36sim [--port N] [--ascii | --binary] [--udp] [--host ADDRESS] [--load DIR] [--sample]\n"
      "               [--max-connections N] [--max-per-peer N] [--read-timeout MS] [--idle-timeout MS]\n"
      "               [--controllers N [--ports-file FILE]] [--animate WAVE]...\n"
      "  --port N        port to listen on (default 5000; 0 binds a free port)\n"
      "  --ascii         ASCII coding (default)\n"
      "  --binary        binary coding\n"
      "  --udp           serve UDP datagrams instead of TCP connections\n"
      "  --host ADDRESS  address to bind (default 127.0.0.1)\n"
      "  --load DIR      load drive contents from DIR/0 ... DIR/4 (one file per controller file)\n"
      "  --max-connections N  TCP connections served at once, 1 to 4096 (default 64); a new one\n"
      "                  beyond them takes the place of the longest idle, which is closed\n"
      "  --max-per-peer N     TCP connections of one peer address, 1 to 4096 (default 16); beyond\n"
      "                  them the peer's own longest idle is closed\n"
      "  --read-timeout MS    a request frame must be whole this long after its first byte\n"
      "                  (default 5000)\n"
      "  --idle-timeout MS    a connection without a request this long is closed (default\n"
      "                  600000; 0: never)\n"
      "  --sample        put sample files on drive 0 (MAIN.TPG, SUB.TPG, PARAM.TPA, ...)\n"
      "  --preload FILE  device values, buffer memory, module buffers and drive contents from a JSON file\n"
      "  --fault FAULT   arm a fault (repeatable): end:N[:CODE]  command:CMD[:CODE[:TIMES]]\n"
      "                  drop[:COUNT]  truncate:BYTES  delay:MS[:COUNT]   (CODE and CMD in hex)\n"
      "                  grow:BYTES[:TIMES] (the file the next search finds grows; TIMES -1: always)\n"
      "  --controllers N serve N independent controllers plc1 to plcN, 1 to 5000 (default 1), on\n"
      "                  ports from --port on, or on free ports with --port 0\n"
      "  --ports-file FILE    write the name -> port map there as JSON before the first line\n"
      "  --animate WAVE  devices that change on their own (repeatable), in every controller:\n"
      "                  DEVICE[xCOUNT]:ramp|square|sine|walk:LOW:HIGH:PERIOD_MS\n"
      "                  (D100x8:sine:0:1000:2000 moves D100 to D107 along a 2 s sine)\n"
      "  --animate-every MS   how often the animated devices move, 1 to 60000 (default 20)\n"
      "  --log           one line a request on stderr: time, command, device, count, end code\n"
      "  --log-json      the same as JSON lines\n"
      "  --help  --version\n"
      "Prints \"listening on ADDRESS:PORT\" first, then serves until interrupted (SIGINT or SIGTERM),\n"
      "and then what it served on stderr.\n",
      out);
}

// The whole text must be a number: "" and "80x" fail, and so does an overflowing one, which strtol
// turns into a value out of range. On failure *port keeps its old value.
bool ParsePort(const char* text, uint16_t* port) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0 || v > 65535) return false;
  *port = static_cast<uint16_t>(v);
  return true;
}

// Both bounds are allowed values. As in ParsePort, *value is untouched on failure.
bool ParseCount(const char* text, long low, long high, int* value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

// Runs in a fixed order: parse the options, check them together, raise the file limit, build and
// start each controller, write the ports file, print the first line, then animate until a signal.
// Returns 0 after a normal stop, --help or --version, 2 for a mistake in the options (a bad fault
// included), and 1 when a file, a limit or a server fails.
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
  int controllers = 1;
  std::string portsFile;
  std::vector<lx36sim::Animation> animations;
  int animateEveryMs = 20;
  std::string specError;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value but comes last matches no branch below and ends up in the final
    // else, hence "unknown or incomplete".
    bool hasValue = i + 1 < argc;
    if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("lx36sim %s\n", LX36SIM_VERSION);
      return 0;
    }
    if (a == "--ascii") {
      coding = lx36sim::Coding::kAscii;
    } else if (a == "--binary") {
      coding = lx36sim::Coding::kBinary;
    } else if (a == "--udp") {
      options.udp = true;
    } else if (a == "--port" && hasValue) {
      // The increment takes the value out of the loop's way, and argv[i] in the message then names
      // that value.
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
    } else if (a == "--max-per-peer" && hasValue) {
      if (!ParseCount(argv[++i], 1, 4096, &options.maxPerPeer)) {
        std::fprintf(stderr, "lx36sim: --max-per-peer takes 1 to 4096, not %s\n", argv[i]);
        return 2;
      }
    } else if (a == "--controllers" && hasValue) {
      if (!ParseCount(argv[++i], 1, 5000, &controllers)) {
        std::fprintf(stderr, "lx36sim: --controllers takes 1 to 5000, not %s\n", argv[i]);
        return 2;
      }
    } else if (a == "--ports-file" && hasValue) {
      portsFile = argv[++i];
    } else if (a == "--animate" && hasValue) {
      // Parsed straight into the new element. A failure ends the program, so an entry whose device
      // is still null never reaches an Animator.
      animations.emplace_back();
      if (!lx36sim::ParseAnimation(argv[++i], &animations.back(), &specError)) {
        std::fprintf(stderr, "lx36sim: %s\n", specError.c_str());
        return 2;
      }
    } else if (a == "--animate-every" && hasValue) {
      if (!ParseCount(argv[++i], 1, 60000, &animateEveryMs)) {
        std::fprintf(stderr, "lx36sim: --animate-every takes 1 to 60000 milliseconds, not %s\n", argv[i]);
        return 2;
      }
    } else if ((a == "--read-timeout" || a == "--idle-timeout") && hasValue) {
      int* target = a == "--read-timeout" ? &options.readTimeoutMs : &options.idleTimeoutMs;
      // Zero is allowed for the idle timeout only, where the server takes it as no limit; a
      // partial frame must always have a deadline.
      if (!ParseCount(argv[++i], a == "--read-timeout" ? 1 : 0, 86400000, target)) {
        std::fprintf(stderr, "lx36sim: %s takes milliseconds, not %s\n", a.c_str(), argv[i]);
        return 2;
      }
    } else if (a == "--load" && hasValue) {
      loadDir = argv[++i];
    } else if (a == "--preload" && hasValue) {
      preloadFile = argv[++i];
    } else if (a == "--fault" && hasValue) {
      // Kept as text, because each controller has faults of its own to arm; a malformed one is
      // therefore reported only when the first controller is built.
      faultSpecs.emplace_back(argv[++i]);
    } else if (a == "--log" || a == "--log-json") {
      // When both log options are given, the later one decides the format.
      logJson = a == "--log-json";
      logRequests = true;
    } else {
      std::fprintf(stderr, "lx36sim: unknown or incomplete option: %s\n", a.c_str());
      Usage(stderr);
      return 2;
    }
  }

  // The first line on stdout names the port of the first controller alone, so the free ports of
  // the others could be learned only from the file.
  if (controllers > 1 && options.port == 0 && portsFile.empty()) {
    std::fprintf(stderr,
                 "lx36sim: --controllers with --port 0 needs --ports-file to say where they listen\n");
    return 2;
  }
  // The last controller gets port + controllers - 1: five from 65531 end exactly at 65535, five
  // from 65532 are refused. Port 0 is exempt, as each server then binds a free port.
  if (options.port != 0 && options.port + controllers - 1 > 65535) {
    std::fprintf(stderr, "lx36sim: %d controllers from port %u run past port 65535\n", controllers,
                 static_cast<unsigned>(options.port));
    return 2;
  }
  std::string error;
  // Reckoned with one connection for each controller, not with --max-connections, and done before
  // the first listener opens.
  if (!lx36sim::RaiseFileLimit(controllers, 1, &error)) {
    std::fprintf(stderr, "lx36sim: %s\n", error.c_str());
    return 1;
  }
  // Counted for the summary at the stop, under each controller's lock; one lock for the
  // counters and the log lines of all.
  std::mutex countLock;
  // Plain integers, since the observers change them only while holding countLock.
  long served = 0;
  long refused = 0;
  // Declared after the lock and the counters, so it is destroyed before them: an early return
  // below runs the destructor of each server, which joins threads that may still be calling the
  // observer. Within a member the server goes before the controller it refers to.
  std::vector<lx36sim::FleetMember> fleet(static_cast<size_t>(controllers));
  // Each controller is set up completely before its own Start, because from then on the server's
  // threads use it. Earlier members already answer requests while later ones are still being
  // built.
  for (int k = 0; k < controllers; ++k) {
    lx36sim::FleetMember& m = fleet[static_cast<size_t>(k)];
    m.name = "plc" + std::to_string(k + 1);
    m.controller = std::make_unique<lx36sim::Controller>(coding);
    lx36sim::Controller& controller = *m.controller;
    controller.SetLogLimit(1000);  // nobody reads the log of the program; keep its memory bounded
    controller.model().SetClock(lx36sim::HostClock());
    if (sample) lx36sim::AddSampleFiles(&controller.model().files());
    if (!preloadFile.empty() && !lx36sim::PreloadFile(preloadFile, controller, &error)) {
      std::fprintf(stderr, "lx36sim: %s\n", error.c_str());
      return 1;
    }
    for (const std::string& fault : faultSpecs) {
      if (!lx36sim::ArmFault(fault, controller.faults(), &error)) {
        std::fprintf(stderr, "lx36sim: %s\n", error.c_str());
        return 2;
      }
    }
    if (!loadDir.empty()) {
      int loaded = controller.model().files().LoadDirectory(loadDir, &error);
      // Only a negative count is a failure; loading zero files goes on.
      if (loaded < 0) {
        std::fprintf(stderr, "lx36sim: %s\n", error.c_str());
        return 1;
      }
      // Every controller loads the directory for itself, but the message appears once.
      if (k == 0) std::fprintf(stderr, "lx36sim: loaded %d files from %s\n", loaded, loadDir.c_str());
    }
    const std::string name = controllers > 1 ? m.name + " " : std::string();
    // The name is captured by value because it is local to this turn of the loop; the rest is
    // captured by reference and outlives the servers.
    controller.SetRequestObserver([&, name](const lx36sim::RequestRecord& record) {
      // Shared by the threads of all controllers, so that log lines do not mix and no count is
      // lost.
      const std::lock_guard<std::mutex> lock(countLock);
      ++served;
      if (record.endCode != 0) ++refused;
      if (logRequests) {
        std::fprintf(stderr, "%s%s\n", name.c_str(), lx36sim::RequestLogLine(record, logJson).c_str());
        std::fflush(stderr);
      }
    });
    // Seeds 1, 2, 3 and so on make the walks of the controllers differ from one another, while
    // each controller draws the same random sequence in every run.
    if (!animations.empty())
      m.animator = std::make_unique<lx36sim::Animator>(animations, static_cast<uint32_t>(k + 1));
    m.server = std::make_unique<lx36sim::Server>(controller);
    lx36sim::ServerOptions own = options;
    // With --port 5000 plc3 (k = 2) gets 5002. The range check above keeps the cast from wrapping,
    // and port 0 stays 0 for every member.
    if (options.port != 0) own.port = static_cast<uint16_t>(options.port + k);
    if (!m.server->Start(own, &error)) {
      std::fprintf(stderr, "lx36sim: %s%s\n", controllers > 1 ? (m.name + ": ").c_str() : "", error.c_str());
      return 1;
    }
  }
  // Every server has started by now, so every port in the map is a bound one.
  if (!portsFile.empty() && !lx36sim::WritePortsFile(portsFile, fleet, &error)) {
    std::fprintf(stderr, "lx36sim: %s\n", error.c_str());
    return 1;
  }
  // Installed only once everything is up. During the setup an interrupt keeps its default action,
  // as nothing there looks at stopRequested.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const char* codingName = coding == lx36sim::Coding::kAscii ? "ascii" : "binary";
  const char* transport = options.udp ? "udp" : "tcp";
  // One form for all, so that a reader takes the first controller's port from it alike.
  std::printf("listening on %s:%u (%s, %s", options.host.c_str(),
              static_cast<unsigned>(fleet[0].server->port()), codingName, transport);
  if (controllers > 1) std::printf("; %d controllers", controllers);
  if (!portsFile.empty()) std::printf("; ports in %s", portsFile.c_str());
  std::printf(")\n");
  // Output to a pipe is buffered, so without the flush a program waiting for this line would not
  // see it while the loop runs.
  std::fflush(stdout);
  const auto start = std::chrono::steady_clock::now();
  while (!stopRequested) {
    // Without animations the sleep only sets how soon a stop is noticed; with them it is also the
    // time between two moves.
    std::this_thread::sleep_for(std::chrono::milliseconds(animations.empty() ? 50 : animateEveryMs));
    if (animations.empty()) continue;
    // Measured from the start rather than added up tick by tick, so late wakeups do not slow the
    // waves. All controllers get the same value and move in step, apart from their walks.
    const int64_t elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    for (lx36sim::FleetMember& m : fleet) {
      // Apply writes to the model while the server may be answering from it, so it needs the
      // controller's lock.
      const std::lock_guard<std::mutex> lock(m.controller->mutex());
      m.animator->Apply(elapsed, &m.controller->model());
    }
  }
  int connections = 0;
  for (lx36sim::FleetMember& m : fleet) {
    // Read before Stop, which discards the server's state; afterwards the count would be 0.
    connections += m.server->connectionsAccepted();
    m.server->Stop();
  }
  // All server threads have been joined, so the counters can be read without countLock. The
  // refused requests are among those served: 10 served with 2 refused means 8 ended with code 0.
  std::fprintf(stderr, "lx36sim: stopped; served %ld requests (%ld refused with an end code)", served,
               refused);
  // A UDP server accepts no connections, so the count would say nothing.
  if (!options.udp) std::fprintf(stderr, " on %d connections", connections);
  std::fprintf(stderr, "\n");
  return 0;
}
