// monitor: registers devices once, then reads them round after round, each sample stamped with
// its time: a table, CSV (--csv) or one JSON object a line (--json). monitor-limit: how many
// entries a registration may hold.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "command.h"
#include "host_names.h"
#include "monitor_samples.h"
#include "sample_text.h"

namespace lx36ctl {
namespace {

// Set by OnInterrupt and polled by Pause and RunMonitor. The handler does nothing else, so
// printing and restoring the old handler stay in ordinary code.
std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted = true; }

// The unit keeps at most 96 monitor entries; the room is generous beyond that.
constexpr size_t kValueRoom = 1024;

// Waits for the interval in short steps, so Ctrl-C ends the wait at once.
void Pause(int64_t milliseconds) {
  // The steady clock keeps a change of the system time from stretching or cutting the wait. An
  // interval of 0 returns without sleeping.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!interrupted && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

int RunMonitor(CommandContext& context) {
  auto& args = context.args();
  std::string error;
  int64_t repeat = 1;
  int64_t interval = 1000;
  if (!TakeIntegerOption(&args, "--repeat", 0, 1000000000, "a count (0: until interrupted)", &repeat,
                         &error) ||
      !TakeIntegerOption(&args, "--interval", 0, 86400000, "milliseconds from 0 to 86400000", &interval,
                         &error)) {
    return context.UsageError(error);
  }
  const bool csv = TakeFlag(&args, "--csv");
  if (csv && context.json()) return context.UsageError("--csv and --json exclude each other");
  if (args.empty()) return context.UsageError("needs at least one device");
  if (args.size() > 256) return context.UsageError("at most 256 devices");
  const std::vector<std::string> names = args;

  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  std::vector<const char*> pointers;
  pointers.reserve(names.size());
  for (const std::string& name : names) pointers.push_back(name.c_str());
  int32_t limit = 0;
  uint32_t rc = session->api().DeviceMonitorRegist(session->unit(), pointers.data(), &limit,
                                                   static_cast<int32_t>(pointers.size()));
  if (rc != 0) return context.OperationFailed("DeviceMonitorRegist", rc);

  interrupted = false;
  auto previous = std::signal(SIGINT, OnInterrupt);
  SampleWriter writer(context,
                      context.json() ? SampleForm::kJsonLines
                      : csv          ? SampleForm::kCsv
                                     : SampleForm::kTable,
                      names, limit);
  int exitCode = kExitOk;
  for (int64_t round = 1; repeat == 0 || round <= repeat; ++round) {
    std::vector<uint16_t> values(kValueRoom);
    int32_t points = 0;
    rc = session->api().DeviceMonitorRead(session->unit(), &points, 0, 0, values.data());
    const std::string taken = IsoMilliseconds();
    if (rc != 0) {
      exitCode = context.OperationFailed("DeviceMonitorRead", rc);
      break;
    }
    if (points < 0) points = 0;
    values.resize(static_cast<size_t>(points) < kValueRoom ? static_cast<size_t>(points) : kValueRoom);
    writer.Write(round, taken, values);
    if (interrupted || (repeat != 0 && round == repeat)) break;
    Pause(interval);
    if (interrupted) break;
  }
  std::signal(SIGINT, previous);
  return exitCode;
}

int RunMonitorLimit(CommandContext& context) {
  if (int bad = NoArguments(context, context.args())) return bad;
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  int32_t limit = 0;
  // Second value the call fills in; only the JSON output shows it.
  int32_t other = 0;
  uint32_t rc = session->api().DeviceMonitorRegistMaxGet(session->unit(), &limit, &other);
  if (rc != 0) return context.OperationFailed("DeviceMonitorRegistMaxGet", rc);
  if (context.json()) {
    context.PrintJson(
        JsonObject().Add("limit", static_cast<int64_t>(limit)).Add("other", static_cast<int64_t>(other)));
  } else {
    std::printf("monitor registration limit: %d entries\n", static_cast<int>(limit));
  }
  return kExitOk;
}

}  // namespace lx36ctl
