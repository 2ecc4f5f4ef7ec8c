// lx36gate: polls controllers through the client and publishes their tags to an MQTT broker;
// takes writes from it; keeps what the broker cannot take in a journal on disk.
#include <httplib.h>
#include <malloc.h>
#include <sys/stat.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "broker.h"
#include "config.h"
#include "embedded.h"
#include "journal.h"
#include "metrics.h"
#include "outbox.h"
#include "poller.h"
#include "shard.h"

namespace {

std::atomic<bool> stopRequested{false};

// Sets a flag and no more, because joining threads or taking locks is not allowed in a signal
// handler. The loop in Run looks at the flag every 50 ms and does the stopping.
extern "C" void OnSignal(int) { stopRequested = true; }

constexpr char kUsage[] =
    "usage: lx36gate [CONFIG.toml] [--shard K/N] [--version] [--help]\n"
    "  CONFIG.toml  the broker, the topic prefix, the controllers and their tags; without one,\n"
    "               a few simulated controllers and (when mosquitto is installed) a private broker\n"
    "  --shard K/N  poll only share K of N of the controllers (by a hash of their names)\n"
    "Publishes <prefix>/<controller>/<tag> (or <prefix>/<controller> in batches), takes\n"
    "<prefix>/<controller>/<tag>/set, serves /metrics, and tells each controller's state on stderr.\n";

// Returns the code so that callers can report and leave in one statement: 2 for a bad command line
// or configuration, 1 for what fails while starting or running.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "lx36gate: %s\n", message.c_str());
  return code;
}

int Run(int argc, char** argv) {
  std::string configPath;
  lx36gate::Shard shard;
  std::string error;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("lx36gate %s\n", LX36GATE_VERSION);
      return 0;
    }
    // A --shard with nothing after it fails this test and, beginning with a dash, the next one
    // too, so it ends as an incomplete option.
    if (a == "--shard" && i + 1 < argc) {
      if (!lx36gate::ParseShard(argv[++i], &shard, &error)) return Fail(error, 2);
    } else if (!a.empty() && a[0] != '-' && configPath.empty()) {
      // Taken once: a second path finds configPath filled and is refused.
      configPath = a;
    } else {
      std::fputs(kUsage, stderr);
      return Fail("unknown or incomplete option: " + a, 2);
    }
  }

  lx36gate::Config config;
  // Declared ahead of the broker and the pollers, so it is destroyed after them.
  lx36gate::Embedded embedded;
  if (configPath.empty()) {
    if (!embedded.Start(&config, &error)) return Fail(error, 1);
  } else if (!lx36gate::LoadConfig(configPath, &config, &error)) {
    return Fail(error, 2);
  }
  // The parse tree of a large configuration is gone now, but its pages stay with this thread's
  // heap, where the pollers' threads never take them: they go back to the system instead.
  malloc_trim(0);
  // An MQTT broker closes the older connection when a second client comes with the same id, so
  // shards need ids of their own: "plant" with k 2 and n 4 becomes "plant-2of4".
  if (shard.n > 1) config.broker.clientId += "-" + std::to_string(shard.k) + "of" + std::to_string(shard.n);
  // The result is not looked at, since the folder exists on later runs; one that could not be made
  // shows when the journal fails to open.
  mkdir(config.stateDir.c_str(), 0700);
  // Shards on one host get separate folders, because two processes must not share a journal's log
  // and head.
  const std::string stateDir = config.stateDir + (shard.n > 1 ? "/shard-" + std::to_string(shard.k) : "");
  mkdir(stateDir.c_str(), 0700);

  lx36gate::Journal journal;
  if (!journal.Open(stateDir, config.journalMax, &error)) return Fail(error, 1);
  lx36gate::Metrics metrics;
  lx36gate::Broker broker;
  // Keeps pointers to the three objects above, so it is declared after them and destroyed before
  // them. The pollers, which point to it, come later still.
  lx36gate::Outbox outbox(&broker, &journal, &metrics);
  std::vector<std::unique_ptr<lx36gate::Poller>> pollers;
  std::map<std::string, lx36gate::Poller*> byName;
  for (const lx36gate::ControllerConfig& c : config.controllers) {
    if (!lx36gate::Owns(shard, c.name)) continue;
    lx36gate::ControllerCounters& counters = metrics.Add(c.name);
    // The source keeps a reference to c.tags and a pointer to the frame counter, so
    // config.controllers must not change from here on.
    pollers.push_back(std::make_unique<lx36gate::Poller>(
        config, c, lx36gate::MakeGroupSource(c.url, c.tags, &counters.frames), &outbox, &counters));
    byName[c.name] = pollers.back().get();
  }

  const std::string statusTopic = config.prefix + "/_gateway/" + config.broker.clientId;
  // Builds the retained status message, so that a later subscriber still sees the last state. A
  // negative dropped leaves the field out, while 0 is reported.
  auto status = [&](const char* state, long dropped) {
    nlohmann::json s{{"state", state},
                     {"t", lx36gate::IsoTime(std::chrono::system_clock::now())},
                     {"shard", std::to_string(shard.k) + "/" + std::to_string(shard.n)},
                     {"controllers", pollers.size()}};
    if (dropped >= 0) s["dropped"] = dropped;
    return lx36gate::Message{statusTopic, s.dump(), true};
  };
  const std::string setPrefix = config.prefix + "/";
  std::atomic<int> connections{0};
  lx36gate::Broker::Handlers handlers;
  handlers.connected = [&] {
    // The first connection is not a reconnect: after the third, the counter stands at 2.
    if (connections++ > 0) ++metrics.brokerReconnects;
    // Must come before SendNow, which sends nothing until the outbox knows it is connected.
    outbox.Connected();
    outbox.SendNow(status("online", -1));
    // Repeated on each connection, so that writes still arrive when the broker kept no session.
    for (const auto& p : byName) broker.Subscribe(setPrefix + p.first + "/+/set");
  };
  handlers.disconnected = [&] { outbox.Disconnected(); };
  handlers.acknowledged = [&](int mid) { outbox.Acknowledged(mid); };
  handlers.message = [&](const lx36gate::Incoming& in) {
    // <prefix>/<controller>/<tag>/set, for a controller of this gateway only.
    const std::string rest = in.topic.substr(std::min(in.topic.size(), setPrefix.size()));
    // With prefix "plant", the topic "plant/press/speed/set" leaves "press/speed/set": slash is 5
    // and set is 11, giving controller "press" and tag "speed". For "press/set" both are 5, so
    // there is no tag and the message is ignored.
    const size_t slash = rest.find('/');
    const size_t set = rest.rfind("/set");
    if (slash == std::string::npos || set == std::string::npos || set <= slash) return;
    auto it = byName.find(rest.substr(0, slash));
    if (it == byName.end()) return;
    // A response topic among the gateway's own topics could make an answer look like a sample
    // or a write; such an answer goes to .../set/result instead.
    const bool ownTopic = in.responseTopic.compare(0, setPrefix.size(), setPrefix) == 0;
    it->second->RequestWrite({rest.substr(slash + 1, set - slash - 1), in.payload,
                              ownTopic ? std::string() : in.responseTopic, in.correlation});
  };
  // The handlers may run from here on, so what they capture, byName above all, is complete by now
  // and is read without a lock.
  if (!broker.Start(config.broker, status("offline", -1), handlers, &error)) return Fail(error, 1);
  // Runs on the outbox's thread after a backlog has drained. The outbox releases its mutex before
  // the call, which lets SendNow take it.
  outbox.Start([&](long dropped) { outbox.SendNow(status("online", dropped)); });

  httplib::Server http;
  http.Get("/metrics", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(metrics.Text(journal.depth(), journal.dropped()), "text/plain; version=0.0.4");
  });
  // Port 0 lets the system choose, and the chosen port is kept for the line printed below. Both
  // branches give -1 on failure.
  const int metricsPort =
      config.metricsPort == 0
          ? http.bind_to_any_port(config.metricsHost)
          : (http.bind_to_port(config.metricsHost, config.metricsPort) ? config.metricsPort : -1);
  if (metricsPort <= 0) {
    return Fail("cannot serve /metrics on " + config.metricsHost + ":" + std::to_string(config.metricsPort),
                1);
  }
  // Binding came first, on this thread, so that a port in use ends the start with a message. The
  // call here blocks until http.stop().
  std::thread httpThread([&] { http.listen_after_bind(); });

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("lx36gate: %zu controllers (shard %d/%d), broker %s:%d, metrics http://%s:%d/metrics\n",
              pollers.size(), shard.k, shard.n, config.broker.host.c_str(), config.broker.port,
              config.metricsHost.c_str(), metricsPort);
  if (configPath.empty()) {
    std::printf("lx36gate: watch the stream with: mosquitto_sub -h %s -p %d -t '%s/#' -v\n",
                config.broker.host.c_str(), config.broker.port, config.prefix.c_str());
  }
  // Into a pipe or file, stdout is buffered in blocks, and these lines would otherwise wait there
  // while the gateway runs.
  std::fflush(stdout);
  // Last to start, once the outbox and the metrics page are up to take what they produce.
  for (size_t i = 0; i < pollers.size(); ++i) pollers[i]->Start(i, pollers.size());
  while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Stopped from the source on: the pollers first, so nothing new is sent, then the outbox, which
  // joins its thread and syncs the journal, and the broker last because the outbox publishes
  // through it.
  for (auto& p : pollers) p->Stop();
  outbox.Stop();
  http.stop();
  httpThread.join();
  broker.Stop(status("offline", -1));
  // What waits here is replayed by the next run that uses the same state folder.
  std::fprintf(stderr, "lx36gate: stopped; %zu messages wait in the journal\n", journal.depth());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {  // out of memory or threads: said, never a crash
    return Fail(e.what(), 1);
  }
}
