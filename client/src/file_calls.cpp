// Files on the controller's drives, named with their own extension.
#include "connection.h"
#include "lx36client/lx36client.h"
#include "lx36ether/lx36ether.h"

using lx36client::DriverApi;

namespace {

// The file type code that takes the name's own extension.

}  // namespace

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileRead(Lx36Client* client, int32_t drive, const char* name,
                                                        void* data, int32_t room, int32_t* size) {
  if (client == nullptr || name == nullptr || size == nullptr || room < 0) return ClientArgumentInvalid;
  *size = 0;
  return client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    int32_t length = 0;
    uint32_t rc = api.FileRead(unit, drive, name, FileTypeAsNamed, &length, nullptr);
    if (rc != 0) return rc;
    *size = length;
    if (data == nullptr || length == 0) return 0;
    if (length > room) return ClientRoomTooSmall;
    // A read bounded by the length just found, never by the file as it may be by now.
    int32_t got = 0;
    rc = api.FilePartsRead(unit, drive, name, FileTypeAsNamed, 0, length, &got, data);
    if (rc == 0) *size = length;
    return rc;
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileWrite(Lx36Client* client, int32_t drive, const char* name,
                                                         const void* data, int32_t size) {
  if (client == nullptr || name == nullptr || data == nullptr || size < 1) return ClientArgumentInvalid;
  return client->connection.Run([&](const DriverApi& api, void* unit) {
    return api.FileWrite(unit, drive, name, FileTypeAsNamed, size, data);
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileDelete(Lx36Client* client, int32_t drive,
                                                          const char* name) {
  if (client == nullptr || name == nullptr) return ClientArgumentInvalid;
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.FileDelete(unit, drive, name, FileTypeAsNamed); });
}

}  // extern "C"
