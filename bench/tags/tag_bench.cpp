// The tag group benchmark (scripts/bench): frames per cycle of the planner beside one call per
// tag and beside the optimum (exact on the small sets, a proven lower bound on the large one);
// cycles per second against a separate lx36sim answering every exchange 2 ms late, planner
// against one call per tag, in both codings; and the time to plan 10,000 tags.
//   lx36_tag_bench [--quick] [--sets DIR]
// --quick: the small sets only, and fewer cycles (the build's smoke test).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "exact_plan.h"
#include "fixtures/sim_process.h"
#include "lx36client/lx36client.h"
#include "lx36cpu/cpu_support.h"
#include "lx36sim/controller.h"
#include "lx36sim/server.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kSets[] = {"small_runs",         "small_gaps",      "small_scattered",
                             "small_dwords",       "small_bits",      "small_mixed",
                             "small_heavy_random", "small_bit_words", "large"};

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Group {
  Lx36Group* handle = nullptr;
  ~Group() { Lx36GroupDestroy(handle); }
};

bool Load(Lx36Client* client, const std::string& path, int32_t flags, Group* group) {
  if (Lx36GroupCreate(client, flags, &group->handle) != 0) return false;
  if (Lx36GroupAddFile(group->handle, path.c_str()) != 0) {
    std::fprintf(stderr, "%s\n", Lx36GroupMessage(group->handle));
    return false;
  }
  return true;
}

int32_t Frames(const Group& group) {
  int32_t frames = 0;
  return Lx36GroupFrames(group.handle, &frames) == 0 ? frames : -1;
}

// One call per tag: a batch read of the tag's own words.
uint32_t NaiveCycle(Lx36Client* client, const std::vector<std::string>& tags, Lx36Group* group) {
  std::vector<uint16_t> words;
  for (int32_t i = 0; i < static_cast<int32_t>(tags.size()); ++i) {
    Lx36TagInfo info{};
    Lx36GroupTagInfo(group, i, &info);
    std::string device = tags[static_cast<size_t>(i)].substr(0, tags[static_cast<size_t>(i)].find(':'));
    device = device.substr(0, device.find('.'));
    const int32_t count = info.words > 0 ? info.words : (info.elements + 15) / 16;
    words.resize(static_cast<size_t>(count));
    if (uint32_t rc = Lx36ReadWords(client, device.c_str(), count, words.data())) return rc;
  }
  return 0;
}

// The limits the unit's CPU-support module answers, as the planner takes them.
lx36bench::ExactLimits UnitLimits(Lx36Client* client) {
  lx36bench::ExactLimits limits;
  auto ask = reinterpret_cast<Lx36CpuRequestManagePointGet1Fn>(
      Lx36Entry(client, LX36_MODULE_CPU, "RequestManagePointGet1"));
  uint16_t batch = 0;
  uint16_t random = 0;
  if (ask == nullptr) return limits;
  ask(nullptr, LimitBatchRead, &batch);
  ask(nullptr, LimitRandomRead, &random);
  limits.batchWords = batch;
  limits.randomPoints = std::min<int64_t>(random, 255);
  return limits;
}

struct Options {
  bool quick = false;
  std::string sets = LX36_TAG_SETS_DIR;
};

void FramesTable(Lx36Client* client, const Options& options) {
  std::printf("== frames per cycle (steady state; a monitor registration not counted)\n");
  std::printf("%-20s %6s %8s %9s %8s %8s %10s %8s\n", "set", "tags", "planner", "+monitor", "naive",
              "optimum", "planner/opt", "naive/pl");
  for (const char* set : kSets) {
    const bool large = std::strcmp(set, "large") == 0;
    if (large && options.quick) continue;
    const std::string path = options.sets + "/" + set + ".txt";
    const std::vector<std::string> tags = lx36bench::ReadTagFile(path);
    Group plain;
    Group monitored;
    if (!Load(client, path, 0, &plain) || !Load(client, path, LX36_GROUP_MONITOR, &monitored)) return;
    const lx36bench::ExactLimits limits = UnitLimits(client);
    std::string error;
    const int64_t naive = lx36bench::NaiveFrames(tags, limits, &error);
    const int64_t optimum = large ? lx36bench::LowerBoundFrames(tags, limits, &error)
                                  : lx36bench::ExactFrames(tags, limits, &error);
    const int32_t frames = Frames(plain);
    std::printf("%-20s %6zu %8d %9d %8lld %7lld%s %10.3f %8.1f\n", set, tags.size(), frames,
                Frames(monitored), static_cast<long long>(naive), static_cast<long long>(optimum),
                large ? "*" : " ", static_cast<double>(frames) / static_cast<double>(optimum),
                static_cast<double>(naive) / static_cast<double>(frames));
  }
  std::printf("(* a proven lower bound: batches exact, random points priced at 1/255 frame each)\n\n");
}

void PlanningTime(Lx36Client* client, const Options& options) {
  const std::string path = options.sets + "/large.txt";
  std::vector<double> adding;
  std::vector<double> planning;
  for (int run = 0; run < (options.quick ? 1 : 9); ++run) {
    Group group;
    Clock::time_point t0 = Clock::now();
    if (!Load(client, path, 0, &group)) return;
    Clock::time_point t1 = Clock::now();
    Frames(group);
    Clock::time_point t2 = Clock::now();
    adding.push_back(Milliseconds(t1 - t0));
    planning.push_back(Milliseconds(t2 - t1));
  }
  std::sort(adding.begin(), adding.end());
  std::sort(planning.begin(), planning.end());
  std::printf("== planning 10,000 tags (median of %zu)\n", planning.size());
  std::printf("adding the tag file  %8.2f ms\nplanning             %8.2f ms   (goal: under 10 ms)\n\n",
              adding[adding.size() / 2], planning[planning.size() / 2]);
}

void CyclesPerSecond(const Options& options) {
  std::printf("== cycles per second against lx36sim answering each exchange 2 ms late\n");
  std::printf("%-20s %-7s %10s %10s %12s %12s %8s\n", "set", "coding", "frames", "naive", "planner c/s",
              "naive c/s", "ratio");
  for (const char* coding : {"ascii", "binary"}) {
    for (const char* set : {"small_mixed", "large"}) {
      const bool large = std::strcmp(set, "large") == 0;
      if (large && options.quick) continue;
      lx36fixtures::SimProcess sim;
      if (!sim.Start(lx36fixtures::SimProgram(),
                     {"--port", "0", std::string("--") + coding, "--fault", "delay:2:10000000"})) {
        std::fprintf(stderr, "lx36sim did not start\n");
        return;
      }
      Lx36Client* client = nullptr;
      const std::string url = "tcp://127.0.0.1:" + std::to_string(sim.port()) + "?coding=" + coding;
      if (Lx36Open(url.c_str(), &client) != 0) return;
      const std::string path = options.sets + "/" + set + ".txt";
      const std::vector<std::string> tags = lx36bench::ReadTagFile(path);
      Group group;
      if (!Load(client, path, 0, &group)) return;
      const int cycles = options.quick ? 2 : (large ? 20 : 50);
      // The first read plans; every tag must come back.
      if (uint32_t rc = Lx36GroupRead(group.handle)) std::fprintf(stderr, "%s: %s\n", set, Lx36ErrorText(rc));
      Clock::time_point t0 = Clock::now();
      for (int i = 0; i < cycles; ++i) Lx36GroupRead(group.handle);
      const double planned = Milliseconds(Clock::now() - t0) / cycles;
      const int naiveCycles = large ? 1 : (options.quick ? 1 : 5);
      t0 = Clock::now();
      for (int i = 0; i < naiveCycles; ++i) NaiveCycle(client, tags, group.handle);
      const double naive = Milliseconds(Clock::now() - t0) / naiveCycles;
      std::printf("%-20s %-7s %10d %10zu %12.2f %12.3f %8.1f\n", set, coding, Frames(group), tags.size(),
                  1000.0 / planned, 1000.0 / naive, naive / planned);
      Lx36GroupDestroy(group.handle);
      group.handle = nullptr;
      Lx36Close(client);
      sim.Stop();
    }
  }
  std::printf("(goal: the large set's cycle at least 50 x faster than one call per tag)\n");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quick") == 0) {
      options.quick = true;
    } else if (std::strcmp(argv[i], "--sets") == 0 && i + 1 < argc) {
      options.sets = argv[++i];
    } else {
      std::fprintf(stderr, "usage: lx36_tag_bench [--quick] [--sets DIR]\n");
      return 2;
    }
  }
  // Frames and planning time need no network delay: an in-process simulator.
  lx36sim::Controller controller(lx36sim::Coding::kBinary);
  lx36sim::Server server(controller);
  std::string error;
  if (!server.Start(lx36sim::ServerOptions{}, &error)) {
    std::fprintf(stderr, "simulator: %s\n", error.c_str());
    return 1;
  }
  Lx36Client* client = nullptr;
  const std::string url = "tcp://127.0.0.1:" + std::to_string(server.port()) + "?coding=binary";
  if (uint32_t rc = Lx36Open(url.c_str(), &client)) {
    std::fprintf(stderr, "%s: %s\n", Lx36ErrorText(rc), Lx36OpenMessage());
    return 1;
  }
  FramesTable(client, options);
  PlanningTime(client, options);
  Lx36Close(client);
  server.Stop();
  CyclesPerSecond(options);
  return 0;
}
