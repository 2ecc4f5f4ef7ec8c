// get, put, cp, header and history: whole controller files, their common header and the fault
// history between local files and a drive, and copies inside the controller. Names are taken
// with their own extension (file type 10), except that history's becomes TFD.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "command.h"
#include "drive_keywords.h"
#include "file_arguments.h"
#include "file_transfer_report.h"
#include "host_names.h"
#include "lx36ether/lx36ether.h"
#include "typed_file_transfer.h"

namespace lx36ctl {
namespace {

// The largest file put --create makes: what a drive of the reference controller holds.
constexpr int64_t kMostCreateBytes = 64 << 20;

// The size query of a whole-file read: the operation with a null buffer for (drive, name).
using NamedSizeQuery = uint32_t (*)(Session& s, int32_t drive, const char* name, int32_t* size);

// DRIVE:NAME [LOCAL], read whole by operation: its size through query, then the bounded read of
// the file of type.
int ReadWholeFile(CommandContext& context, const char* operation, int32_t type, NamedSizeQuery query) {
  const std::vector<std::string>& args = context.args();
  int32_t drive = 0;
  std::string name;
  if (args.empty() || args.size() > 2 || !ParseDriveFile(args[0], &drive, &name)) {
    return context.UsageError(std::string("expects DRIVE:NAME [LOCAL]") + DriveFileProblem(args, 0));
  }
  return ReadToLocal(context, drive, operation, args[0], args.size() == 2 ? args[1] : "",
                     BoundedFileRead(drive, name, type,
                                     [drive, name, query](Session& s, int32_t* n) {
                                       return query(s, drive, name.c_str(), n);
                                     }),
                     FileJson(drive, name));
}

// DRIVE:NAME [LOCAL], its common header: always 64 bytes, so the read is bounded by itself.
int HeaderRead(CommandContext& context, const std::vector<std::string>& args) {
  int32_t drive = 0;
  std::string name;
  if (args.empty() || args.size() > 2 || !ParseDriveFile(args[0], &drive, &name)) {
    return context.UsageError(std::string("expects DRIVE:NAME [LOCAL]") + DriveFileProblem(args, 0));
  }
  return ReadToLocal(
      context, drive, "CommonHeaderRead", args[0], args.size() == 2 ? args[1] : "",
      [&](Session& s, uint32_t* size, void* buffer) {
        return SignedSizeRead(size, [&](int32_t* n) {
          return s.api().CommonHeaderRead(s.unit(), drive, name.c_str(), FileTypeAsNamed, n, buffer);
        });
      },
      FileJson(drive, name));
}

int HeaderWrite(CommandContext& context, const std::vector<std::string>& args) {
  int32_t drive = 0;
  std::string name;
  if (args.size() != 2 || !ParseDriveFile(args[1], &drive, &name)) {
    return context.UsageError(std::string("header write expects LOCAL DRIVE:NAME") +
                              DriveFileProblem(args, 1));
  }
  return WriteFromLocal(
      context, drive, "CommonHeaderWrite", args[0], args[1],
      [&](Session& s, const std::vector<uint8_t>& bytes) {
        return s.api().CommonHeaderWrite(s.unit(), drive, name.c_str(), FileTypeAsNamed,
                                         static_cast<int32_t>(bytes.size()), bytes.data());
      },
      FileJson(drive, name));
}

}  // namespace

int RunGet(CommandContext& context) {
  return ReadWholeFile(context, "FileRead", FileTypeAsNamed,
                       [](Session& s, int32_t drive, const char* name, int32_t* n) {
                         return s.api().FileRead(s.unit(), drive, name, FileTypeAsNamed, n, nullptr);
                       });
}

int RunPut(CommandContext& context) {
  std::vector<std::string> args = context.args();
  std::string createText;
  std::string error;
  int64_t createSize = 0;
  if (TakeOptionValue(&args, "--create", &createText, &error) &&
      !ParseInteger(createText, 1, kMostCreateBytes, &createSize)) {
    return context.UsageError("--create needs a size from 1 to " + std::to_string(kMostCreateBytes) +
                              " bytes");
  }
  if (!error.empty()) return context.UsageError(error);
  const bool inPlace = TakeFlag(&args, "--in-place");
  if (TakeFlag(&args, "--safe") && inPlace)
    return context.UsageError("--safe and --in-place exclude each other");
  int32_t drive = 0;
  std::string name;
  if (args.size() != 2 || !ParseDriveFile(args[1], &drive, &name)) {
    return context.UsageError(std::string("expects LOCAL DRIVE:NAME [--create SIZE] [--safe | --in-place]") +
                              DriveFileProblem(args, 1));
  }
  std::error_code ec;
  const auto localSize = std::filesystem::file_size(args[0], ec);
  if (createSize > 0 && !ec && localSize > static_cast<uintmax_t>(createSize)) {
    return context.UsageError("'" + args[0] + "' holds more than the " + createText + " bytes of --create");
  }
  JsonObject json = FileJson(drive, name);
  if (createSize > 0) json.Add("size", createSize);
  return WriteFromLocal(
      context, drive, inPlace ? "FileWrite" : "Lx36FileWriteSafe", args[0], args[1],
      [&](Session& s, const std::vector<uint8_t>& bytes) -> uint32_t {
        // The file is made createSize bytes: the local bytes first, zeros after them.
        std::vector<uint8_t> file = bytes;
        if (createSize > static_cast<int64_t>(file.size())) file.resize(static_cast<size_t>(createSize), 0);
        const auto size = static_cast<int32_t>(file.size());
        if (inPlace)
          return s.api().FileWrite(s.unit(), drive, name.c_str(), FileTypeAsNamed, size, file.data());
        char temporary[16] = {};
        const uint32_t rc = Lx36FileWriteSafe(s.client(), drive, name.c_str(), file.data(), size, temporary);
        if (temporary[0] != '\0') {
          std::fprintf(stderr, "lx36ctl put: the new contents remain whole in %d:%s\n", drive, temporary);
        }
        return rc;
      },
      json);
}

int RunCopy(CommandContext& context) {
  const std::vector<std::string>& args = context.args();
  int32_t fromDrive = 0;
  int32_t toDrive = 0;
  std::string from;
  std::string to;
  if (args.size() != 2 || !ParseDriveFile(args[0], &fromDrive, &from) ||
      !ParseDriveFile(args[1], &toDrive, &to)) {
    return context.UsageError(std::string("expects DRIVE:NAME DRIVE:NAME") + DriveFileProblem(args, 0) +
                              DriveFileProblem(args, 1));
  }
  const int confirmed = context.ConfirmChange(kChangesFiles);
  if (confirmed != kExitOk) return confirmed;
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  const int keywords = ApplyDriveKeywords(context, *session, {fromDrive, toDrive});
  if (keywords != kExitOk) return keywords;
  const TransferClock clock;
  session->progress().Begin("cp");
  const uint32_t rc =
      session->api().FileCopy(session->unit(), fromDrive, from.c_str(), toDrive, to.c_str(), FileTypeAsNamed);
  session->progress().End();
  if (rc != 0) return context.OperationFailed("FileCopy", rc);
  const int64_t elapsed = clock.ElapsedMs();
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("from", FileJson(fromDrive, from))
                          .Add("to", FileJson(toDrive, to))
                          .Add("elapsedMs", elapsed));
  } else {
    std::printf("copied %s to %s in %lld ms\n", args[0].c_str(), args[1].c_str(),
                static_cast<long long>(elapsed));
  }
  return kExitOk;
}

int RunHeader(CommandContext& context) { return RunReadOrWrite(context, HeaderRead, HeaderWrite); }

int RunHistory(CommandContext& context) {
  return ReadWholeFile(context, "BreakdownHistoryRead", FileTypeFaultHistory,
                       [](Session& s, int32_t drive, const char* name, int32_t* n) {
                         return s.api().BreakdownHistoryRead(s.unit(), drive, name, n, nullptr);
                       });
}

}  // namespace lx36ctl
