// Reading a controller file into memory and writing one from memory, as the program, param,
// comments and initial subcommands do: a size query first (no buffer), then the transfer with the
// progress bar, the bytes stored to a local file (replaced whole) or shown as a hex dump, and a
// report of bytes and time.
#ifndef LX36CTL_TYPED_FILE_TRANSFER_H
#define LX36CTL_TYPED_FILE_TRANSFER_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "command.h"

namespace lx36ctl {

// read(size, buffer): with a null buffer, the subcommand's operation stores the size to read;
// with a buffer, *size is the room (the size first found) and read moves at most that many bytes,
// storing the bytes read, or the file's new length with ClientRoomTooSmall or ClientFileChanged
// when the file changed between the two calls.
using ReadOperation = std::function<uint32_t(Session&, uint32_t* size, void* buffer)>;
// query(session, &n): the subcommand's operation with a null buffer, its signed size at n.
using SizeQuery = std::function<uint32_t(Session&, int32_t* size)>;

// The read of a whole file of a type: the size through query (the subcommand's own operation,
// so its own refusals stay), then the client's bounded read of (drive, name, type).
ReadOperation BoundedFileRead(int32_t drive, const std::string& name, int32_t type, SizeQuery query);
using WriteOperation = std::function<uint32_t(Session&, const std::vector<uint8_t>& bytes)>;

// The driver's reading operations take a signed size; lx36ctl keeps sizes unsigned. read(&n)
// runs the operation with a signed size; *size becomes n, or 0 when n is negative.
template <typename Read>
uint32_t SignedSizeRead(uint32_t* size, Read read) {
  int32_t signedSize = 0;
  const uint32_t rc = read(&signedSize);
  *size = signedSize > 0 ? static_cast<uint32_t>(signedSize) : 0;
  return rc;
}

// {"drive", "name"}: the controller file a transfer names.
inline JsonObject FileJson(int32_t drive, const std::string& name) {
  return JsonObject().Add("drive", static_cast<int64_t>(drive)).Add("name", name);
}

// Both connect for drive, with its keyword set (file_arguments.h).
// Reads what source names (for the report) into local (empty: a hex dump on stdout).
int ReadToLocal(CommandContext& context, int32_t drive, const char* operation, const std::string& source,
                const std::string& local, const ReadOperation& read, JsonObject json);

// Writes the whole local file to what target names, after the confirmation against a --host.
int WriteFromLocal(CommandContext& context, int32_t drive, const char* operation, const std::string& local,
                   const std::string& target, const WriteOperation& write, JsonObject json);

}  // namespace lx36ctl

#endif
