// Opening, closing and cancelling a connection, and the escape hatches for hosts that call the
// driver themselves.
#include <new>
#include <string>

#include "connection.h"
#include "core_dump_mark.h"
#include "lx36client/lx36client.h"

namespace {

// Each thread keeps the text of its own last open here, since a failed open returns no handle that
// could carry it.
thread_local std::string openMessage;

}  // namespace

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36OpenWith(const Lx36Options* options, Lx36Client** client) {
  if (client == nullptr) return ClientArgumentInvalid;
  *client = nullptr;
  if (options == nullptr) {
    openMessage = "no options given";
    return ClientArgumentInvalid;
  }
  if (options->noCoreDump != 0) lx36client::KeepOutOfCoreDumps();
  auto* made = new (std::nothrow) Lx36Client();
  if (made == nullptr) {
    openMessage = "no memory for the connection";
    return ClientNoMemory;
  }
  std::string message;
  uint32_t rc = made->connection.Start(*options, &message);
  if (rc != 0) {
    delete made;
    openMessage = message;
    return rc;
  }
  openMessage.clear();
  *client = made;
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36Open(const char* url, Lx36Client** client) {
  if (client == nullptr) return ClientArgumentInvalid;
  *client = nullptr;
  Lx36Options options;
  Lx36OptionsInit(&options);
  // The host buffer lives in this frame, which lasts until the Lx36OpenWith call below has
  // returned.
  char host[64];
  uint32_t rc = Lx36OptionsParse(&options, url, host, sizeof(host));
  if (rc != 0) {
    openMessage = std::string("not a valid connection string: ") + (url != nullptr ? url : "(null)");
    return rc;
  }
  return Lx36OpenWith(&options, client);
}

// The pointer goes into this thread's string, so the next open on the same thread can change or
// free the text; copy it to keep it.
LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36OpenMessage(void) { return openMessage.c_str(); }

// A null handle is fine for delete. The destructor takes no lock, so calls on other threads must
// have returned before this one.
LX36CLIENT_EXPORT void LX36CLIENT_CALL Lx36Close(Lx36Client* client) { delete client; }

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36Cancel(Lx36Client* client) {
  if (client == nullptr) return ClientArgumentInvalid;
  client->connection.Cancel();
  return 0;
}

LX36CLIENT_EXPORT int32_t LX36CLIENT_CALL Lx36IsConnected(Lx36Client* client) {
  // Reads an atomic without the handle's lock, so it does not wait for a running call. After a
  // transport failure it gives 0 until a later call opens the unit again.
  return client != nullptr && client->connection.connected() ? 1 : 0;
}

LX36CLIENT_EXPORT void* LX36CLIENT_CALL Lx36Unit(Lx36Client* client) {
  return client != nullptr && client->connection.connected() ? client->connection.unit() : nullptr;
}

LX36CLIENT_EXPORT void* LX36CLIENT_CALL Lx36Entry(Lx36Client* client, int32_t module, const char* name) {
  if (client == nullptr || name == nullptr) return nullptr;
  return client->connection.module(module).Entry(name);
}

LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ModulePath(Lx36Client* client, int32_t module) {
  if (client == nullptr) return "";
  return client->connection.module(module).path().c_str();
}

}  // extern "C"
