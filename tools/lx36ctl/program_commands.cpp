// program read | write | size: program files (extension TPG) whole or by step ranges, and the
// sizes their header chain gives.
#include <cstdio>

#include "command.h"
#include "file_arguments.h"
#include "host_names.h"
#include "typed_file_transfer.h"

namespace lx36ctl {
namespace {

// --steps START[:COUNT]; without it the whole program (start 0, count -1).
struct StepRange {
  int32_t start = 0;
  int32_t count = -1;
};

// Takes --steps out of args and returns 0 to go on, or the exit code of a reported error. range
// keeps its defaults when the option is absent.
int TakeSteps(CommandContext& context, std::vector<std::string>* args, StepRange* range) {
  std::string text;
  std::string error;
  if (!TakeOptionValue(args, "--steps", &text, &error))
    return error.empty() ? kExitOk : context.UsageError(error);
  // Without a colon, find gives npos, so substr takes the whole text and count stays -1: "10"
  // gives start 10 and count -1, "10:5" gives 10 and 5. "10:0" is refused, as a count starts at 1.
  const size_t colon = text.find(':');
  int64_t start = 0;
  int64_t count = -1;
  if (!ParseInteger(text.substr(0, colon), 0, 0x7FFFFFFF, &start) ||
      (colon != std::string::npos && !ParseInteger(text.substr(colon + 1), 1, 0x7FFFFFFF, &count))) {
    return context.UsageError("--steps expects START or START:COUNT, e.g. --steps 10:5");
  }
  // Both values were limited to 0x7FFFFFFF above, so the narrowing loses nothing.
  range->start = static_cast<int32_t>(start);
  range->count = static_cast<int32_t>(count);
  return kExitOk;
}

JsonObject ProgramJson(int32_t drive, const std::string& name, const StepRange& range) {
  return JsonObject()
      .Add("drive", static_cast<int64_t>(drive))
      .Add("name", name)
      .Add("startStep", static_cast<int64_t>(range.start))
      .Add("stepCount", static_cast<int64_t>(range.count));
}

int ProgramReadCommand(CommandContext& context, const std::vector<std::string>& given) {
  auto args = given;
  StepRange range;
  if (int failed = TakeSteps(context, &args, &range)) return failed;
  int32_t drive = 0;
  std::string name;
  if (args.empty() || args.size() > 2 || !ParseDriveFile(args[0], &drive, &name)) {
    return context.UsageError(std::string("program read expects DRIVE:NAME [LOCAL]") +
                              DriveFileProblem(args, 0));
  }
  const std::string local = args.size() == 2 ? args[1] : "";
  return ReadToLocal(
      context, drive, "ProgramRead", args[0], local,
      [&](Session& s, uint32_t* size, void* buffer) -> uint32_t {
        if (buffer == nullptr)
          return s.api().ProgramRead(s.unit(), drive, name.c_str(), size, nullptr, range.start, range.count);
        // Bounded by the size found: the whole program as that many bytes from the file's start,
        // a step range as that many steps, so a program that grew meanwhile is never read past
        // the room.
        const uint32_t room = *size;
        if (range.start == 0 && range.count == -1) {
          int32_t got = 0;
          const uint32_t rc = s.api().FilePartsRead(s.unit(), drive, name.c_str(), FileTypeProgram, 0,
                                                    static_cast<int32_t>(room), &got, buffer);
          *size = rc == 0 ? room : 0;
          return rc;
        }
        return s.api().ProgramRead(s.unit(), drive, name.c_str(), size, buffer, range.start,
                                   static_cast<int32_t>(room / 4));
      },
      ProgramJson(drive, name, range));
}

int ProgramWriteCommand(CommandContext& context, const std::vector<std::string>& given) {
  auto args = given;
  StepRange range;
  if (int failed = TakeSteps(context, &args, &range)) return failed;
  std::string reserveText;
  std::string error;
  int64_t reserve = 0;
  if (TakeOptionValue(&args, "--reserve", &reserveText, &error)) {
    if (!ParseInteger(reserveText, 0, 0x1FFFFFFF, &reserve)) return context.UsageError("bad --reserve steps");
  } else if (!error.empty()) {
    return context.UsageError(error);
  }
  int32_t drive = 0;
  std::string name;
  if (args.size() != 2 || !ParseDriveFile(args[1], &drive, &name)) {
    return context.UsageError(std::string("program write expects LOCAL DRIVE:NAME") +
                              DriveFileProblem(args, 1));
  }
  return WriteFromLocal(
      context, drive, "ProgramWrite", args[0], args[1],
      [&](Session& s, const std::vector<uint8_t>& bytes) {
        return s.api().ProgramWrite(s.unit(), drive, name.c_str(), static_cast<int32_t>(bytes.size()),
                                    bytes.data(), range.start, range.count, static_cast<int32_t>(reserve));
      },
      ProgramJson(drive, name, range).Add("reserveSteps", reserve));
}

int ProgramSizeCommand(CommandContext& context, const std::vector<std::string>& args) {
  int32_t drive = 0;
  std::string name;
  if (args.size() != 1 || !ParseDriveFile(args[0], &drive, &name)) {
    return context.UsageError(std::string("program size expects DRIVE:NAME") + DriveFileProblem(args, 0));
  }
  int failure = kExitOk;
  Session* session = ConnectForDrive(context, drive, &failure);
  if (session == nullptr) return failure;
  uint32_t programSize = 0;
  uint32_t runSize = 0;
  uint32_t rc = session->api().ProgramSizeRead(session->unit(), drive, name.c_str(), &programSize);
  if (rc != 0) return context.OperationFailed("ProgramSizeRead", rc);
  rc = session->api().ProgramRunSizeRead(session->unit(), drive, name.c_str(), &runSize);
  if (rc != 0) return context.OperationFailed("ProgramRunSizeRead", rc);
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("drive", static_cast<int64_t>(drive))
                          .Add("name", name)
                          .Add("programSize", static_cast<int64_t>(programSize))
                          .Add("steps", static_cast<int64_t>(programSize / 4))
                          .Add("runSize", static_cast<int64_t>(static_cast<int32_t>(runSize))));
  } else {
    std::printf("%s: program %u bytes (%u steps), run size %d\n", args[0].c_str(), programSize,
                programSize / 4, static_cast<int>(static_cast<int32_t>(runSize)));
  }
  return kExitOk;
}

}  // namespace

int RunProgram(CommandContext& context) {
  return RunNamedSubcommand(
      context, {{"read", ProgramReadCommand}, {"write", ProgramWriteCommand}, {"size", ProgramSizeCommand}});
}

}  // namespace lx36ctl
