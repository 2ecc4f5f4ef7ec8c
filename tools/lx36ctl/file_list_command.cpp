// ls: a drive's directory. The client's listing first counts the files (no buffer), then lists
// that many FileEntryLong records.
#include <cstdio>
#include <vector>

#include "command.h"
#include "file_arguments.h"
#include "host_names.h"
#include "text_output.h"

namespace lx36ctl {
namespace {

// At least two digits, so 5 gives 0x05. The four characters and the terminator fit the buffer.
std::string HexByte(uint8_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value);
  return text;
}

// Two hex digits a byte with nothing between them, in the order of the bytes: 'A', 0x05 gives
// "4105".
std::string HexBytes(const char* bytes, size_t count) {
  std::string text;
  char pair[4];
  for (size_t i = 0; i < count; ++i) {
    // The cast matters where char is signed: 0xA5 would widen to FFFFFFA5 and be cut to "FFF" by
    // the four-byte buffer.
    std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(bytes[i]));
    text += pair;
  }
  return text;
}

// The attribute is the byte at index 11 of the name field, not a field of its own; going through
// uint8_t keeps it between 0 and 255. The header text goes out as hex because its bytes need not
// be printable.
JsonObject EntryJson(const FileEntryLong& entry) {
  return JsonObject()
      .Add("number", static_cast<int64_t>(entry.fileNumber))
      .Add("name", NameFieldText(entry.nameField))
      .Add("size", static_cast<int64_t>(entry.size))
      .Add("date", FileDateText(entry.dateWord))
      .Add("time", FileTimeText(entry.timeWord))
      .Add("attribute", static_cast<int64_t>(static_cast<uint8_t>(entry.nameField[11])))
      .Add("header", HexBytes(entry.headerText, sizeof entry.headerText));
}

}  // namespace

int RunFileList(CommandContext& context) {
  const auto& args = context.args();
  int32_t drive = 0;
  if (args.size() != 1 || !ParseDrive(args[0], &drive)) return context.UsageError("expects a drive 0 to 4");
  int failure = kExitOk;
  Session* session = ConnectForDrive(context, drive, &failure);
  if (session == nullptr) return failure;
  int32_t count = 0;
  uint32_t rc = Lx36FileList(session->client(), drive, nullptr, 0, &count);
  if (rc != 0) return context.OperationFailed("FileList", rc);
  std::vector<FileEntryLong> entries(static_cast<size_t>(count > 0 ? count : 0));
  if (!entries.empty()) {
    session->progress().Begin("ls");
    rc = Lx36FileList(session->client(), drive, entries.data(), static_cast<int32_t>(entries.size()), &count);
    session->progress().End();
    if (rc != 0) return context.OperationFailed("FileList", rc);
    entries.resize(static_cast<size_t>(count > 0 ? count : 0));
  }
  if (context.json()) {
    std::vector<JsonObject> files;
    files.reserve(entries.size());
    for (const FileEntryLong& entry : entries) files.push_back(EntryJson(entry));
    context.PrintJson(JsonObject()
                          .Add("drive", static_cast<int64_t>(drive))
                          .Add("count", static_cast<int64_t>(entries.size()))
                          .Add("files", files));
    return kExitOk;
  }
  if (entries.empty()) {
    std::printf("drive %d holds no files\n", static_cast<int>(drive));
    return kExitOk;
  }
  TextTable table({"no", "name", "size", "date", "time", "attr"}, {true, false, true, false, false, false});
  for (const FileEntryLong& entry : entries) {
    table.AddRow({std::to_string(entry.fileNumber), NameFieldText(entry.nameField),
                  std::to_string(entry.size), FileDateText(entry.dateWord), FileTimeText(entry.timeWord),
                  HexByte(static_cast<uint8_t>(entry.nameField[11]))});
  }
  table.Print(stdout);
  return kExitOk;
}

}  // namespace lx36ctl
