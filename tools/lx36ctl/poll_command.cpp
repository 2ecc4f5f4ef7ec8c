// poll: reads a tag group cycle after cycle at a fixed rate and writes a line per cycle, as
// text, CSV (a header, then one row a cycle) or JSON lines, each with the time of its read.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "command.h"
#include "host_names.h"
#include "tag_group.h"

namespace lx36ctl {
namespace {

std::atomic<bool> interrupted{false};

void OnInterrupt(int) { interrupted = true; }

enum class PollFormat { kText, kCsv, kJson };

void WaitUntil(std::chrono::steady_clock::time_point when) {
  while (!interrupted && std::chrono::steady_clock::now() < when) {
    std::this_thread::sleep_for(std::min(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             when - std::chrono::steady_clock::now()),
                                         std::chrono::steady_clock::duration(std::chrono::milliseconds(20))));
  }
}

std::string CsvLine(const std::string& first, const std::vector<std::string>& cells) {
  std::string line = CsvCell(first);
  for (const std::string& cell : cells) line += "," + CsvCell(cell);
  return line;
}

void PrintCycle(const TagGroup& group, PollFormat format, const std::string& time) {
  if (format == PollFormat::kCsv) {
    std::printf("%s\n", CsvLine(time, group.CsvCells()).c_str());
    return;
  }
  if (format == PollFormat::kJson) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    nlohmann::ordered_json status = nlohmann::ordered_json::object();
    for (int32_t i = 0; i < group.size(); ++i) {
      const uint32_t rc = Lx36GroupStatus(group.get(), i);
      values[group.Text(i)] = group.Value(i);
      status[group.Text(i)] = rc == 0 ? nlohmann::ordered_json(nullptr) : Lx36ErrorName(rc);
    }
    nlohmann::ordered_json line{{"time", time}, {"values", values}, {"status", status}};
    std::printf("%s\n", line.dump(-1, ' ', true).c_str());
    return;
  }
  std::string line = time;
  for (int32_t i = 0; i < group.size(); ++i) {
    const uint32_t rc = Lx36GroupStatus(group.get(), i);
    line += "  " + group.Text(i) + "=" +
            (rc == 0 ? group.ValueText(i) : std::string("failed(") + Lx36ErrorName(rc) + ")");
  }
  std::printf("%s\n", line.c_str());
}

}  // namespace

int RunPoll(CommandContext& context) {
  auto& args = context.args();
  std::string error;
  int64_t every = 0;
  int64_t cycles = 0;
  if (!TakeIntegerOption(&args, "--every", 1, 86400000, "milliseconds from 1 to 86400000", &every, &error) ||
      !TakeIntegerOption(&args, "--cycles", 0, 1000000000, "a count (0: until interrupted)", &cycles,
                         &error)) {
    return context.UsageError(error);
  }
  if (every == 0) return context.UsageError("needs --every MS, the time from one read to the next");
  const bool csv = TakeFlag(&args, "--csv");
  const bool json = TakeFlag(&args, "--json") || context.json();
  if (csv && json) return context.UsageError("--csv and --json exclude each other");
  const PollFormat format = csv ? PollFormat::kCsv : (json ? PollFormat::kJson : PollFormat::kText);
  for (const std::string& arg : args) {
    if (arg.rfind("--", 0) == 0) return context.UsageError("unknown option '" + arg + "'");
  }

  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  TagGroup group;
  if (int bad = group.Load(context, session, args)) return bad;
  if (format == PollFormat::kCsv) std::printf("%s\n", CsvLine("time", group.CsvHeaders()).c_str());

  interrupted = false;
  auto previous = std::signal(SIGINT, OnInterrupt);
  int exitCode = kExitOk;
  auto next = std::chrono::steady_clock::now();
  for (int64_t cycle = 1; cycles == 0 || cycle <= cycles; ++cycle) {
    const std::string time = IsoMilliseconds();
    const uint32_t rc = Lx36GroupRead(group.get());
    if (rc != 0 && rc != ClientTagFailed) {
      exitCode = context.OperationFailed("Lx36GroupRead", rc);
      break;
    }
    PrintCycle(group, format, time);
    std::fflush(stdout);
    if (interrupted || cycle == cycles) break;
    // A fixed rate: a cycle that ran late is followed by the next one due, never by a burst.
    const auto period = std::chrono::milliseconds(every);
    next += period;
    const auto now = std::chrono::steady_clock::now();
    if (next < now) next += (now - next) / period * period + period;
    WaitUntil(next);
    if (interrupted) break;
  }
  std::signal(SIGINT, previous);
  return exitCode;
}

}  // namespace lx36ctl
