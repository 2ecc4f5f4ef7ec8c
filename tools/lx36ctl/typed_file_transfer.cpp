/*
 * Moves a whole controller file to or from the host, with the actual driver calls passed in as
 * operations. A read runs its operation twice, first with a null buffer for the size and then with
 * a buffer of that size; the local file is replaced after all bytes have arrived, so a failed read
 * leaves it alone. A write checks the local file and gets the user's confirmation before it
 * connects. The clock and the progress bar cover the transfer, not the connection. Results go out
 * as JSON, a hex dump or a one-line report.
 */
#include "typed_file_transfer.h"

#include <cstdio>
#include <utility>

#include "file_arguments.h"
#include "file_transfer_report.h"
#include "host_names.h"
#include "text_output.h"

namespace lx36ctl {
namespace {

// A whole controller file fits in memory many times over; anything larger is a size answer
// that cannot be right.
constexpr uint32_t kMostBytes = 64u << 20;

// Two digits a byte, high half first and no separators: 0x1F, 0xA0 gives "1FA0".
std::string HexText(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0xF];
  }
  return text;
}

// A read whose file changed between the size query and the read: named with both sizes,
// nothing written.
int FileChanged(CommandContext& context, const std::string& source, uint32_t rc, uint32_t before,
                uint32_t after) {
  const std::string message = source + (after > before ? " grew" : " shrank") + " from " +
                              std::to_string(before) + " to " + std::to_string(after) +
                              " bytes while lx36ctl read it; nothing was written: run it again";
  std::fprintf(stderr, "lx36ctl %s: %s\n", context.command().c_str(), message.c_str());
  const int exitCode = ExitCodeForResult(rc);
  context.PrintJsonError(message, exitCode, rc);
  return exitCode;
}

}  // namespace

// Joins two calls into one operation. With a null buffer it asks for the size; otherwise *size is
// the room on entry and the length on return. The returned function owns copies of the name and
// the query, so it may outlive the arguments.
ReadOperation BoundedFileRead(int32_t drive, const std::string& name, int32_t type, SizeQuery query) {
  return [drive, name, type, query = std::move(query)](Session& s, uint32_t* size, void* buffer) -> uint32_t {
    if (buffer == nullptr) return SignedSizeRead(size, [&](int32_t* n) { return query(s, n); });
    int32_t length = 0;
    // ReadToLocal has limited the size to 64 MiB, so it fits int32_t. A negative length comes back
    // as 0.
    const uint32_t rc = Lx36FileReadTyped(s.client(), drive, name.c_str(), type, buffer,
                                          static_cast<int32_t>(*size), &length);
    *size = length > 0 ? static_cast<uint32_t>(length) : 0;
    return rc;
  };
}

int ReadToLocal(CommandContext& context, int32_t drive, const char* operation, const std::string& source,
                const std::string& local, const ReadOperation& read, JsonObject json) {
  int failure = kExitOk;
  Session* session = ConnectForDrive(context, drive, &failure);
  if (session == nullptr) return failure;
  uint32_t size = 0;
  uint32_t rc = read(*session, &size, nullptr);
  if (rc != 0) return context.OperationFailed(operation, rc, source);
  // Checked before the buffer is allocated, so a wild size answer costs no memory.
  if (size > kMostBytes) {
    std::fprintf(stderr, "lx36ctl %s: %s reports %u bytes, more than lx36ctl reads (%u)\n",
                 context.command().c_str(), operation, size, kMostBytes);
    return kExitUnknownResult;
  }
  std::vector<uint8_t> bytes(size);
  const TransferClock clock;
  // An empty file skips the second call: the data pointer of an empty vector may be null, which
  // the operation would take for another size query. The empty result is still saved or shown.
  if (size > 0) {
    // The read overwrites size, so the size from the query is kept for the message about a changed
    // file.
    const uint32_t room = size;
    session->progress().Begin(context.command() + " " + source, size);
    rc = read(*session, &size, bytes.data());
    session->progress().End();
    // Tested ahead of the general failure, because here size holds the new length and the message
    // can give both.
    if (rc == ClientRoomTooSmall || rc == ClientFileChanged)
      return FileChanged(context, source, rc, room, size);
    if (rc != 0) return context.OperationFailed(operation, rc, source);
    // A successful read may return fewer bytes than asked: with 512 expected and 500 received, the
    // 12 zero bytes at the end are cut off.
    if (size < bytes.size()) bytes.resize(size);
  }
  // Taken before the local file is written, so a slow disk does not count as transfer time.
  const int64_t elapsed = clock.ElapsedMs();
  std::string error;
  if (!local.empty() && !ReplaceLocalFile(local, bytes, &error)) {
    std::fprintf(stderr, "lx36ctl %s: %s\n", context.command().c_str(), error.c_str());
    context.PrintJsonError(error, kExitSetup);
    return kExitSetup;
  }
  const auto count = static_cast<int64_t>(bytes.size());
  if (context.json()) {
    json.Append(TransferJson(count, elapsed));
    if (local.empty())
      json.Add("hex", HexText(bytes));
    else
      json.Add("local", local);
    context.PrintJson(json);
  } else if (local.empty()) {
    PrintHexDump(stdout, 0, bytes);
  } else {
    PrintTransfer("read", count, source, local, elapsed);
  }
  return kExitOk;
}

int WriteFromLocal(CommandContext& context, int32_t drive, const char* operation, const std::string& local,
                   const std::string& target, const WriteOperation& write, JsonObject json) {
  std::vector<uint8_t> bytes;
  std::string error;
  // Local problems end the command here, before the user is asked anything or the controller is
  // contacted.
  if (!ReadLocalFile(local, &bytes, &error)) return context.UsageError(error);
  if (bytes.empty())
    return context.UsageError("'" + local + "' is empty: a controller file holds 1 byte or more");
  // The limit also lets the write operations pass the byte count as int32_t.
  if (bytes.size() > kMostBytes)
    return context.UsageError("'" + local + "' is larger than a controller file");
  // Anything but kExitOk means no consent, and its exit code is passed on with nothing sent.
  const int confirmed = context.ConfirmChange(kChangesFiles);
  if (confirmed != kExitOk) return confirmed;
  int failure = kExitOk;
  Session* session = ConnectForDrive(context, drive, &failure);
  if (session == nullptr) return failure;
  const TransferClock clock;
  session->progress().Begin(context.command() + " " + target, bytes.size());
  const uint32_t rc = write(*session, bytes);
  session->progress().End();
  if (rc != 0) return context.OperationFailed(operation, rc, target);
  const auto count = static_cast<int64_t>(bytes.size());
  if (context.json()) {
    context.PrintJson(json.Append(TransferJson(count, clock.ElapsedMs())).Add("local", local));
  } else {
    PrintTransfer("wrote", count, local, target, clock.ElapsedMs());
  }
  return kExitOk;
}

}  // namespace lx36ctl
