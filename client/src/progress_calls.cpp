// The driver's progress count of a long call, for a host that shows how far it is.
#include "connection.h"
#include "lx36client/lx36client.h"

using lx36client::DriverApi;

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ProgressStart(Lx36Client* client) {
  if (client == nullptr) return ClientArgumentInvalid;
  return client->connection.Run(
      [](const DriverApi& api, void* unit) { return api.StatusInitialize(unit, 0); });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ProgressRead(Lx36Client* client, int32_t* percent) {
  if (client == nullptr || percent == nullptr) return ClientArgumentInvalid;
  UnitStatus status{};
  const uint32_t rc = client->connection.Peek(
      [&](const DriverApi& api, void* unit) { return api.StatusRead(unit, &status); });
  if (rc == 0) *percent = status.progressPercent;
  return rc;
}

}  // extern "C"
