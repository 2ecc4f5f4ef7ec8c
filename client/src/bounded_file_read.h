// The read every host makes of a whole controller file, so that a file that grows between a
// size query and the read can never be written past the room offered for it.
#ifndef LX36CLIENT_BOUNDED_FILE_READ_H
#define LX36CLIENT_BOUNDED_FILE_READ_H

#include <cstdint>

#include "lx36client/lx36client.h"
#include "lx36ether/lx36ether.h"

namespace lx36client {

// The file's length (FileRead with no buffer) at *size; with data, then FilePartsRead of exactly
// that length from offset 0 when it fits in room (ClientRoomTooSmall, nothing read, when it does
// not), then the length once more: a file whose length changed meanwhile gives ClientFileChanged
// with the new length at *size, since the read would otherwise be short (or refused) without a
// word. Never more than the length first found reaches data. api holds the driver's FileRead and
// FilePartsRead (DriverApi does).
template <typename Api>
uint32_t BoundedFileRead(const Api& api, void* unit, int32_t drive, const char* name, int32_t type,
                         void* data, int32_t room, int32_t* size) {
  int32_t length = 0;
  uint32_t rc = api.FileRead(unit, drive, name, type, &length, nullptr);
  if (rc != 0) return rc;
  *size = length;
  if (data == nullptr || length <= 0) return 0;
  if (length > room) return ClientRoomTooSmall;
  int32_t got = 0;
  rc = api.FilePartsRead(unit, drive, name, type, 0, length, &got, data);
  // A range the file no longer holds is a change of length, found below.
  if (rc != 0 && rc != ErrSizeInvalid && rc != ErrOffsetInvalid) return rc;
  int32_t now = 0;
  const uint32_t again = api.FileRead(unit, drive, name, type, &now, nullptr);
  if (again != 0) return rc != 0 ? rc : again;
  if (now != length) {
    *size = now;
    return ClientFileChanged;
  }
  return rc;
}

}  // namespace lx36client

#endif
