// lx36_ratio_bench: the driver's speed beside the least the same work can cost, measured side by
// side in one run, median of several runs each.
//   driver   the driver alone, through a port module that answers from recorded responses,
//            beside a memcpy (binary) or a table-driven hex conversion (ASCII) of the payload;
//   e2e      driver + lx36port + lx36sim in its own process over loopback TCP, beside a raw
//            socket ping-pong of exactly the same byte counts;
//   scaling  cost per unit of work (word, name, monitor entry) as the work grows.
// Prints one table and writes the figures as JSON (--json FILE). Speed goals are judged here,
// never in tests.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "baselines.h"
#include "bench_unit.h"
#include "measure.h"
#include "operations.h"
#include "processes.h"

namespace lx36bench {
namespace {

struct Settings {
  bool quick = false;
  int runs = 5;
  double runNanoseconds = 40e6;  // each run lasts about this long
  std::string binDir = ".";
  std::string simWrapper;
  std::vector<std::string> sections{"driver", "e2e", "scaling"};
};

const char* CodingName(bool binary) { return binary ? "binary" : "ascii"; }

// Repetitions that make one run last about the settings' run time.
template <typename Body>
int64_t Calibrate(const Settings& s, Body body) {
  if (s.quick) return 2;
  const double once = MedianNanoseconds(1, 3, body);
  if (once <= 0) return 1;
  const auto reps = static_cast<int64_t>(s.runNanoseconds / once);
  return reps < 1 ? 1 : reps;
}

template <typename Body>
double Measure(const Settings& s, Body body) {
  return MedianNanoseconds(s.quick ? 1 : s.runs, Calibrate(s, body), body);
}

// Nanoseconds of the payload baseline for one request of op.
double BaselineNanoseconds(const Settings& s, bool binary, const Operation& op) {
  const auto words = static_cast<size_t>(op.wordsPerRequest);
  if (words == 0 || op.payload == Payload::kNone) return 0;
  std::vector<uint16_t> values(words, 0xA5C3);
  std::vector<uint8_t> bytes(2 * words, 0x5A);
  std::string text(4 * words, 'C');
  if (binary) {
    return Measure(s, [&] {
      CopyBytes(bytes.data(), bytes.size(), reinterpret_cast<uint8_t*>(values.data()));
      KeepAlive(values[0]);
      return true;
    });
  }
  if (op.payload == Payload::kRead) {
    return Measure(s, [&] {
      const bool ok = HexDecodeWords(text.data(), words, values.data());
      KeepAlive(values[0]);
      return ok;
    });
  }
  return Measure(s, [&] {
    HexEncodeWords(values.data(), words, text.data());
    KeepAlive(text[0]);
    return true;
  });
}

struct DriverFigures {
  bool ok = false;
  int32_t requests = 0;  // per call
  double nsPerCall = 0;
  int32_t requestBytes = 0, responseBytes = 0;  // of the last request of a call
};

// The driver alone: record the simulator's answers to one call, then time calls answered from them.
DriverFigures MeasureDriver(const Settings& s, bool binary, const Operation& op) {
  DriverFigures f;
  BenchUnit u(binary, PortKind::kReplay);
  if (!u.ok() || (op.setup && !op.setup(u.unit()))) return f;
  u.Record();
  if (op.call(u.unit()) != 0) return f;
  f.requests = u.Recorded();
  u.LastSizes(&f.requestBytes, &f.responseBytes);
  if (!u.Replay()) return f;
  f.nsPerCall = Measure(s, [&] { return op.call(u.unit()) == 0; });
  f.ok = f.nsPerCall > 0;
  return f;
}

nlohmann::json DriverSection(const Settings& s) {
  nlohmann::json rows = nlohmann::json::array();
  std::printf("\n== driver alone (recorded responses), per request\n");
  std::printf("%-34s %-7s %10s %12s %8s %s\n", "operation", "coding", "driver ns", "baseline ns", "ratio",
              "goal: <= 2 x baseline + 200 ns");
  const Operation ops[] = {BatchRead(504), BatchRead(1),    BatchWrite(533),
                           BatchWrite(1),  RandomRead(255), MonitorRead(96)};
  for (bool binary : {false, true}) {
    for (const Operation& op : ops) {
      const DriverFigures f = MeasureDriver(s, binary, op);
      if (!f.ok) {
        std::printf("%-34s %-7s failed\n", op.name.c_str(), CodingName(binary));
        rows.push_back({{"operation", op.name}, {"coding", CodingName(binary)}, {"failed", true}});
        continue;
      }
      const double perRequest = f.nsPerCall / f.requests;
      const double baseline = BaselineNanoseconds(s, binary, op);
      const bool fullSize = op.wordsPerRequest >= 255;
      const bool met = perRequest <= 2 * baseline + 200;
      std::printf("%-34s %-7s %10.0f %12.0f %8.1f %s\n", op.name.c_str(), CodingName(binary), perRequest,
                  baseline, baseline > 0 ? perRequest / baseline : 0.0,
                  fullSize ? (met ? "met" : "NOT MET") : "-");
      rows.push_back({{"operation", op.name},
                      {"coding", CodingName(binary)},
                      {"nsPerRequest", perRequest},
                      {"baselineNs", baseline},
                      {"ratio", baseline > 0 ? perRequest / baseline : 0.0},
                      {"goalApplies", fullSize},
                      {"goalMet", met}});
    }
  }
  return rows;
}

// A small exchange (a monitor read of four words) and a full-size read.
std::vector<Operation> EndToEndOperations() { return {MonitorRead(4), BatchRead(504)}; }

// Only count exchanges of one end-to-end case, through the driver or raw, and nothing else; for
// counting system calls per exchange from outside (scripts/bench runs this under strace with two
// counts and takes the difference).
int ExchangeOnly(const Settings& s, bool binary, bool full, int64_t count, bool raw) {
  const Operation op = EndToEndOperations()[full ? 1 : 0];
  if (raw) {
    Settings once = s;
    once.quick = true;
    const DriverFigures sizes = MeasureDriver(once, binary, op);
    ChildServer pong = ChildServer::PingPong(sizes.requestBytes, sizes.responseBytes);
    PingPongClient client(pong.port(), sizes.requestBytes, sizes.responseBytes);
    if (!sizes.ok || !pong.ok() || !client.ok()) return 1;
    for (int64_t i = 0; i < count; ++i) {
      if (!client.Exchange()) return 1;
    }
    return 0;
  }
  ChildServer sim = ChildServer::Simulator(s.binDir, binary, s.simWrapper);
  if (!sim.ok()) return 1;
  BenchUnit u(binary, PortKind::kTcp, sim.port());
  if (!u.ok() || (op.setup && !op.setup(u.unit()))) return 1;
  for (int64_t i = 0; i < count; ++i) {
    if (op.call(u.unit()) != 0) return 1;
  }
  return 0;
}

// Exchanges per second through the driver, lx36port and a separate lx36sim, and through a raw
// ping-pong of the same byte counts.
nlohmann::json EndToEndSection(const Settings& s) {
  nlohmann::json rows = nlohmann::json::array();
  std::printf("\n== end to end over loopback TCP, exchanges per second\n");
  std::printf("%-30s %-7s %11s %11s %11s %7s %s\n", "exchange", "coding", "bytes", "driver/s", "raw/s",
              "ratio", "goal: >= 0.9");
  for (bool binary : {false, true}) {
    for (const Operation& op : EndToEndOperations()) {
      Settings once = s;
      once.quick = true;
      const DriverFigures sizes = MeasureDriver(once, binary, op);
      ChildServer sim = ChildServer::Simulator(s.binDir, binary, s.simWrapper);
      if (!sizes.ok || !sim.ok()) {
        std::printf("%-30s %-7s failed to start\n", op.name.c_str(), CodingName(binary));
        continue;
      }
      double driverNs = -1;
      {
        BenchUnit u(binary, PortKind::kTcp, sim.port());
        if (u.ok() && (!op.setup || op.setup(u.unit()))) {
          driverNs = Measure(s, [&] { return op.call(u.unit()) == 0; });
        }
      }
      double rawNs = -1;
      {
        ChildServer pong = ChildServer::PingPong(sizes.requestBytes, sizes.responseBytes);
        PingPongClient client(pong.port(), sizes.requestBytes, sizes.responseBytes);
        if (pong.ok() && client.ok()) rawNs = Measure(s, [&] { return client.Exchange(); });
      }
      const double driverRate = driverNs > 0 ? 1e9 / driverNs : 0;
      const double rawRate = rawNs > 0 ? 1e9 / rawNs : 0;
      const double ratio = rawRate > 0 ? driverRate / rawRate : 0;
      char bytes[32];
      std::snprintf(bytes, sizeof bytes, "%d/%d", sizes.requestBytes, sizes.responseBytes);
      std::printf("%-30s %-7s %11s %11.0f %11.0f %7.2f %s\n", op.name.c_str(), CodingName(binary), bytes,
                  driverRate, rawRate, ratio, ratio >= 0.9 ? "met" : "NOT MET");
      rows.push_back({{"exchange", op.name},
                      {"coding", CodingName(binary)},
                      {"requestBytes", sizes.requestBytes},
                      {"responseBytes", sizes.responseBytes},
                      {"driverPerSecond", driverRate},
                      {"rawPerSecond", rawRate},
                      {"ratio", ratio},
                      {"goalMet", ratio >= 0.9}});
    }
  }
  return rows;
}

// Cost per unit of work across a range of sizes; flat when the largest size costs at most 1.5
// times the unit cost of the smallest size of at least 1000 units (below that, the fixed cost of a
// call dominates).
nlohmann::json ScalingSection(const Settings& s) {
  nlohmann::json rows = nlohmann::json::array();
  std::printf("\n== scaling, binary coding, driver alone: ns per unit of work\n");
  struct Series {
    const char* name;
    const char* unit;
    std::vector<Operation> ops;
  };
  std::vector<int32_t> runSizes{1000, 10000, 100000, 1000000};
  if (s.quick) runSizes = {1000, 10000};
  Series series[] = {
      {"batch read", "word", {}},
      {"random read", "name", {RandomRead(10), RandomRead(100), RandomRead(1000), RandomRead(10000)}},
      {"random write",
       "name",
       {RandomWrite(10, false), RandomWrite(100, false), RandomWrite(1000, false),
        RandomWrite(10000, false)}},
      {"random write with a word bit",
       "name",
       {RandomWrite(10, true), RandomWrite(100, true), RandomWrite(1000, true), RandomWrite(10000, true)}},
      {"monitor read", "entry", {MonitorRead(1), MonitorRead(8), MonitorRead(32), MonitorRead(96)}},
  };
  for (int32_t words : runSizes) series[0].ops.push_back(BatchRead(words, "ZR0"));
  for (const Series& one : series) {
    nlohmann::json points = nlohmann::json::array();
    double reference = 0;
    double largest = 0;
    std::printf("%-30s", one.name);
    for (const Operation& op : one.ops) {
      const DriverFigures f = MeasureDriver(s, true, op);
      const double perUnit = f.ok ? f.nsPerCall / static_cast<double>(op.units) : -1;
      std::printf("  %lld: %.1f", static_cast<long long>(op.units), perUnit);
      points.push_back({{"units", op.units}, {"nsPerUnit", perUnit}});
      if (reference == 0 && op.units >= 1000) reference = perUnit;
      largest = perUnit;
    }
    const bool monitor = std::strcmp(one.unit, "entry") == 0;
    const double growth = reference > 0 ? largest / reference : 0;
    std::printf("   (per %s%s)\n", one.unit, monitor ? "" : (growth <= 1.5 ? ", flat" : ", NOT FLAT"));
    rows.push_back({{"series", one.name}, {"unit", one.unit}, {"points", points}, {"growth", growth}});
  }
  return rows;
}

std::string DirectoryOf(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? "." : std::string(path, static_cast<size_t>(slash - path));
}

int Usage() {
  std::fputs(
      "usage: lx36_ratio_bench [--quick] [--runs N] [--json FILE] [--section driver|e2e|scaling]...\n"
      "                        [--sim-wrapper COMMAND]\n"
      "       lx36_ratio_bench --exchange-only ascii|binary small|full COUNT [--raw] [--sim-wrapper "
      "COMMAND]\n"
      "Run from the folder that holds the driver, the modules and lx36sim (build/linux/bin).\n",
      stderr);
  return 2;
}

int Main(int argc, char** argv) {
  Settings s;
  s.binDir = DirectoryOf(argv[0]);
  std::string jsonPath;
  std::vector<std::string> sections;
  bool exchangeOnly = false;
  bool raw = false;
  bool binary = false;
  bool full = false;
  int64_t count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--quick") {
      s.quick = true;
    } else if (a == "--runs" && hasValue) {
      s.runs = static_cast<int>(std::strtol(argv[++i], nullptr, 10));
      if (s.runs < 1) return Usage();
    } else if (a == "--json" && hasValue) {
      jsonPath = argv[++i];
    } else if (a == "--section" && hasValue) {
      sections.emplace_back(argv[++i]);
    } else if (a == "--sim-wrapper" && hasValue) {
      s.simWrapper = argv[++i];
    } else if (a == "--exchange-only" && i + 3 < argc) {
      exchangeOnly = true;
      binary = std::strcmp(argv[++i], "binary") == 0;
      full = std::strcmp(argv[++i], "full") == 0;
      count = std::strtoll(argv[++i], nullptr, 10);
    } else if (a == "--raw") {
      raw = true;
    } else {
      return Usage();
    }
  }
  if (exchangeOnly) return ExchangeOnly(s, binary, full, count, raw);
  if (!sections.empty()) s.sections = sections;
  nlohmann::json report = {{"runs", s.quick ? 1 : s.runs}};
  for (const std::string& section : s.sections) {
    if (section == "driver") {
      report["driver"] = DriverSection(s);
    } else if (section == "e2e") {
      report["endToEnd"] = EndToEndSection(s);
    } else if (section == "scaling") {
      report["scaling"] = ScalingSection(s);
    } else {
      return Usage();
    }
  }
  if (!jsonPath.empty()) {
    std::ofstream out(jsonPath);
    out << report.dump(2) << "\n";
    if (!out) {
      std::fprintf(stderr, "lx36_ratio_bench: cannot write %s\n", jsonPath.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace
}  // namespace lx36bench

int main(int argc, char** argv) {
  try {
    return lx36bench::Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lx36_ratio_bench: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "lx36_ratio_bench: failed\n");
  }
  return 1;
}
