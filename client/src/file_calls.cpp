// Files on the controller's drives, named with their own extension; directories and keywords.
#include "bounded_file_read.h"
#include "connection.h"
#include "lx36client/lx36client.h"
#include "lx36ether/lx36ether.h"
#include "safe_file_write.h"

using lx36client::DriverApi;

namespace {

uint32_t ReadFile(Lx36Client* client, int32_t drive, const char* name, int32_t type, void* data, int32_t room,
                  int32_t* size) {
  if (client == nullptr || name == nullptr || size == nullptr || room < 0) return ClientArgumentInvalid;
  *size = 0;
  return client->connection.Run([&](const DriverApi& api, void* unit) {
    return lx36client::BoundedFileRead(api, unit, drive, name, type, data, room, size);
  });
}

}  // namespace

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileRead(Lx36Client* client, int32_t drive, const char* name,
                                                        void* data, int32_t room, int32_t* size) {
  return ReadFile(client, drive, name, FileTypeAsNamed, data, room, size);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileReadTyped(Lx36Client* client, int32_t drive,
                                                             const char* name, int32_t type, void* data,
                                                             int32_t room, int32_t* size) {
  return ReadFile(client, drive, name, type, data, room, size);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileWrite(Lx36Client* client, int32_t drive, const char* name,
                                                         const void* data, int32_t size) {
  if (client == nullptr || name == nullptr || data == nullptr || size < 1) return ClientArgumentInvalid;
  return client->connection.Run([&](const DriverApi& api, void* unit) {
    return api.FileWrite(unit, drive, name, FileTypeAsNamed, size, data);
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileWriteSafe(Lx36Client* client, int32_t drive,
                                                             const char* name, const void* data, int32_t size,
                                                             char* temporary) {
  if (temporary != nullptr) temporary[0] = '\0';
  if (client == nullptr || name == nullptr || data == nullptr || size < 1) return ClientArgumentInvalid;
  return client->connection.Run([&](const DriverApi& api, void* unit) {
    return lx36client::SafeFileWrite(api, unit, drive, name, data, size, temporary);
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileDelete(Lx36Client* client, int32_t drive,
                                                          const char* name) {
  if (client == nullptr || name == nullptr) return ClientArgumentInvalid;
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.FileDelete(unit, drive, name, FileTypeAsNamed); });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36FileList(Lx36Client* client, int32_t drive,
                                                        struct FileEntryLong* entries, int32_t room,
                                                        int32_t* count) {
  if (client == nullptr || count == nullptr || room < 0) return ClientArgumentInvalid;
  // The driver takes *count as the room of the records it is given.
  *count = entries == nullptr ? 0 : room;
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.FileList(unit, drive, count, entries); });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36KeywordSet(Lx36Client* client, int32_t drive,
                                                          const char* keyword) {
  if (client == nullptr || keyword == nullptr) return ClientArgumentInvalid;
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.KeywordSetting(unit, KeywordSet, drive, keyword); });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36KeywordClear(Lx36Client* client, int32_t drive) {
  if (client == nullptr) return ClientArgumentInvalid;
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.KeywordSetting(unit, KeywordClear, drive, ""); });
}

}  // extern "C"
