// rm, attr, touch, resize and arrange: single changes to a controller file or drive, each
// needing --yes against a --host. A file is named as DRIVE:NAME with its own extension (file
// type 10) unless --type gives another file type code.
#include <cstdio>

#include "command.h"
#include "file_arguments.h"
#include "host_names.h"
#include "lx36ether/lx36ether.h"

namespace lx36ctl {
namespace {

struct FileArgument {
  int32_t drive = 0;
  std::string name;
  int32_t type = FileTypeAsNamed;
  // For messages only; the driver calls take drive, name and type separately.
  std::string Text() const { return std::to_string(drive) + ":" + name; }
};

// Takes --type and DRIVE:NAME (the first argument) off args; a usage error's exit code otherwise.
int TakeFile(CommandContext& context, std::vector<std::string>* args, FileArgument* file) {
  std::string typeText;
  std::string error;
  if (TakeOptionValue(args, "--type", &typeText, &error)) {
    int64_t type = 0;
    if (!ParseInteger(typeText, 0, 0xFFFF, &type))
      return context.UsageError("bad file type '" + typeText + "'");
    file->type = static_cast<int32_t>(type);
  } else if (!error.empty()) {
    return context.UsageError(error);
  }
  if (args->empty() || !ParseDriveFile(args->front(), &file->drive, &file->name)) {
    return context.UsageError(std::string("expects DRIVE:NAME, e.g. 0:MAIN.TPG") +
                              DriveFileProblem(*args, 0));
  }
  args->erase(args->begin());
  return kExitOk;
}

// Runs one change after the confirmation and reports it.
template <typename Change>
int RunChange(CommandContext& context, int32_t drive, const char* operation, const std::string& done,
              const JsonObject& json, Change change) {
  // Confirmation comes before the connection, so a refused change opens no session and sets no
  // keywords.
  const int confirmed = context.ConfirmChange(kChangesFiles);
  if (confirmed != kExitOk) return confirmed;
  int failure = kExitOk;
  Session* session = ConnectForDrive(context, drive, &failure);
  if (session == nullptr) return failure;
  // change makes a single driver call on the connected session and returns its result code, where
  // 0 is success. The callers' lambdas capture their locals by reference, which holds because
  // change runs before RunChange returns.
  const uint32_t rc = change(*session);
  if (rc != 0) return context.OperationFailed(operation, rc);
  // The callers build both forms of the report beforehand, but neither is printed until the driver
  // has returned 0.
  if (context.json()) {
    context.PrintJson(json);
  } else {
    std::printf("%s\n", done.c_str());
  }
  return kExitOk;
}

// The fields shared by the reports on a file; subcommands chain their own, such as size or time,
// onto the result.
JsonObject FileJson(const FileArgument& file) {
  return JsonObject()
      .Add("drive", static_cast<int64_t>(file.drive))
      .Add("name", file.name)
      .Add("type", static_cast<int64_t>(file.type));
}

}  // namespace

int RunFileDelete(CommandContext& context) {
  auto args = context.args();
  FileArgument file;
  // kExitOk is 0, so a nonzero value here is the exit code of a usage error already reported.
  if (int failed = TakeFile(context, &args, &file)) return failed;
  if (!args.empty()) return context.UsageError("unexpected argument '" + args[0] + "'");
  return RunChange(
      context, file.drive, "FileDelete", "deleted " + file.Text(), FileJson(file),
      [&](Session& s) { return s.api().FileDelete(s.unit(), file.drive, file.name.c_str(), file.type); });
}

int RunFileAttribute(CommandContext& context) {
  auto args = context.args();
  FileArgument file;
  if (int failed = TakeFile(context, &args, &file)) return failed;
  int64_t attribute = 0;
  // The count is tested first, so args[0] is read only when it exists.
  if (args.size() != 1 || !ParseInteger(args[0], 0, 0xFF, &attribute)) {
    return context.UsageError("expects an attribute byte 0 to 0xFF");
  }
  // The longest text is 39 characters: a file text of at most 14 (one drive digit, the colon, 12
  // of name), 23 of fixed wording and two hex digits.
  char done[64];
  std::snprintf(done, sizeof done, "attribute of %s set to 0x%02X", file.Text().c_str(),
                static_cast<unsigned>(attribute));
  return RunChange(context, file.drive, "FileInformationChange2", done,
                   FileJson(file).Add("attribute", attribute), [&](Session& s) {
                     return s.api().FileInformationChange2(s.unit(), file.drive, file.name.c_str(), file.type,
                                                           static_cast<uint32_t>(attribute));
                   });
}

namespace {

// The time given (args: none, or the date and time in one or two parts) or the host's, in even
// seconds as a file keeps it; a usage error's exit code otherwise.
int TakeFileTime(CommandContext& context, const std::vector<std::string>& args, CalendarTime* time) {
  *time = HostTime();
  if (!args.empty()) {
    std::string text = args[0];
    if (args.size() == 2) text += " " + args[1];
    if (args.size() > 2 || !ParseCalendarTime(text, time, LX36_FILE_YEAR_LAST)) {
      return context.UsageError("'" + text + "' is not a time YYYY-MM-DDTHH:MM:SS (1980 to 2107)");
    }
  } else if (time->year < LX36_FILE_YEAR_FIRST || time->year > LX36_FILE_YEAR_LAST) {
    return context.UsageError("the host clock is outside the years a file date carries (1980 to 2107)");
  }
  time->second -= time->second % 2;
  return kExitOk;
}

}  // namespace

int RunFileTouch(CommandContext& context) {
  auto args = context.args();
  FileArgument file;
  if (int failed = TakeFile(context, &args, &file)) return failed;
  CalendarTime time{};
  if (int failed = TakeFileTime(context, args, &time)) return failed;
  return RunChange(context, file.drive, "FileInformationChange4", file.Text() + " stamped " + TimeText(time),
                   FileJson(file).Add("time", TimeText(time)), [&](Session& s) {
                     // This entry takes the time as six separate numbers, unlike
                     // FileInformationChange1 below, which takes packed words.
                     return s.api().FileInformationChange4(s.unit(), file.drive, file.name.c_str(), file.type,
                                                           time.year, time.month, time.day, time.hour,
                                                           time.minute, time.second);
                   });
}

// Attribute, size, date and time in one request.
int RunFileChange(CommandContext& context) {
  auto args = context.args();
  FileArgument file;
  if (int failed = TakeFile(context, &args, &file)) return failed;
  int64_t attribute = 0;
  int64_t size = 0;
  if (args.size() < 2 || !ParseInteger(args[0], 0, 0xFF, &attribute) ||
      !ParseInteger(args[1], 1, 0x7FFFFFFF, &size)) {
    return context.UsageError("expects an attribute byte 0 to 0xFF and a size in bytes, 1 or more");
  }
  CalendarTime time{};
  if (int failed = TakeFileTime(context, {args.begin() + 2, args.end()}, &time)) return failed;
  const uint32_t timeWord = FileTimeWord(time.hour, time.minute, time.second);
  const uint32_t dateWord = FileDateWord(time.year, time.month, time.day);
  return RunChange(context, file.drive, "FileInformationChange1", file.Text() + " changed",
                   FileJson(file).Add("attribute", attribute).Add("size", size).Add("time", TimeText(time)),
                   [&](Session& s) {
                     return s.api().FileInformationChange1(
                         s.unit(), file.drive, file.name.c_str(), file.type, timeWord, dateWord,
                         static_cast<uint32_t>(attribute), static_cast<int32_t>(size));
                   });
}

int RunFileResize(CommandContext& context) {
  auto args = context.args();
  FileArgument file;
  if (int failed = TakeFile(context, &args, &file)) return failed;
  int64_t size = 0;
  // Zero is refused here, before anything is confirmed or sent.
  if (args.size() != 1 || !ParseInteger(args[0], 1, 0x7FFFFFFF, &size)) {
    return context.UsageError("expects a size in bytes, 1 or more");
  }
  return RunChange(context, file.drive, "FileInformationChange3",
                   file.Text() + " resized to " + std::to_string(size) + " bytes",
                   FileJson(file).Add("size", size), [&](Session& s) {
                     return s.api().FileInformationChange3(s.unit(), file.drive, file.name.c_str(), file.type,
                                                           static_cast<int32_t>(size));
                   });
}

// Works on a whole drive, so it skips TakeFile and reports the drive alone, but it goes through
// the same confirmation and keyword steps as the file changes.
int RunDriveArrange(CommandContext& context) {
  const auto& args = context.args();
  int32_t drive = 0;
  if (args.size() != 1 || !ParseDrive(args[0], &drive)) return context.UsageError("expects a drive 0 to 4");
  return RunChange(context, drive, "DriveArrange", "drive " + std::to_string(drive) + " arranged",
                   JsonObject().Add("drive", static_cast<int64_t>(drive)),
                   [&](Session& s) { return s.api().DriveArrange(s.unit(), drive); });
}

}  // namespace lx36ctl
