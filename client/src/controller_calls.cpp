// Clock, remote operations, identification, status, error information, buffer memory and
// intelligent-module data.
#include <algorithm>
#include <cstring>

#include "connection.h"
#include "lx36client/lx36client.h"

using lx36client::DriverApi;

namespace {

using RemoteFn = decltype(&::RemoteRun);

// The member pointer selects which driver entry gets the record, so the five remote operations
// share one body. The record can live on the stack because Run returns only after the call is
// over.
uint32_t Remote(Lx36Client* client, RemoteFn DriverApi::*entry, int32_t mode, int32_t clearMode) {
  if (client == nullptr) return ClientArgumentInvalid;
  RemoteOperationRecord record{};
  record.size = sizeof(RemoteOperationRecord);
  record.mode = static_cast<uint32_t>(mode);
  record.clearMode = clearMode;
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return (api.*entry)(unit, &record); });
}

// The request carries the module number in 16 bits: a larger one would reach another module.
bool ModuleNumberValid(int32_t module) { return module >= 0 && module <= 0xFFFF; }

}  // namespace

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ClockRecordRead(Lx36Client* client, ClockRecord* record) {
  if (client == nullptr || record == nullptr) return ClientArgumentInvalid;
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.ClockDataRead(unit, record); });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ClockRead(Lx36Client* client, Lx36Clock* clock) {
  if (client == nullptr || clock == nullptr) return ClientArgumentInvalid;
  ClockRecord record{};
  uint32_t rc = Lx36ClockRecordRead(client, &record);
  if (rc != 0) return rc;
  ClockCalendar read{};
  if (!ClockRecordDecode(&record, &read)) return ErrResponseShort;
  *clock = {read.year, read.month, read.day, read.hour, read.minute, read.second, read.dayOfWeek};
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ClockWrite(Lx36Client* client, const Lx36Clock* clock) {
  if (client == nullptr || clock == nullptr) return ClientArgumentInvalid;
  const Lx36Clock& c = *clock;
  if (c.year < LX36_CLOCK_YEAR_FIRST || c.year > LX36_CLOCK_YEAR_LAST || c.month < 1 || c.month > 12 ||
      c.day < 1 || c.day > ClockDaysInMonth(c.year, c.month) || c.hour < 0 || c.hour > 23 || c.minute < 0 ||
      c.minute > 59 || c.second < 0 || c.second > 59) {
    return ClientArgumentInvalid;
  }
  const ClockCalendar calendar{
      c.year, c.month, c.day, c.hour, c.minute, c.second, ClockDayOfWeek(c.year, c.month, c.day)};
  ClockRecord record = ClockRecordEncode(&calendar);
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.ClockDataWrite(unit, &record, 0, 0); });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemoteRun(Lx36Client* client, int32_t mode,
                                                         int32_t clearMode) {
  return Remote(client, &DriverApi::RemoteRun, mode, clearMode);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemoteStop(Lx36Client* client) {
  // Stop, reset and latch clear leave the caller no choice of mode: it is fixed at 1, with clear
  // mode 0.
  return Remote(client, &DriverApi::RemoteStop, 1, 0);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemotePause(Lx36Client* client, int32_t mode) {
  return Remote(client, &DriverApi::RemotePause, mode, 0);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemoteReset(Lx36Client* client) {
  return Remote(client, &DriverApi::RemoteReset, 1, 0);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36RemoteLatchClear(Lx36Client* client) {
  return Remote(client, &DriverApi::RemoteLatchClear, 1, 0);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36Identify(Lx36Client* client, uint32_t* cpuType, char* model,
                                                        size_t modelSize) {
  if (client == nullptr || cpuType == nullptr || model == nullptr || modelSize == 0)
    return ClientArgumentInvalid;
  uint32_t code = 0;
  // The driver writes the model text and its terminator, at most 17 bytes.
  char text[32] = {};
  uint32_t rc = client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.Confirmation(unit, 0, &code, text); });
  if (rc != 0) return rc;
  // Makes sure that strlen below stops inside the buffer, whatever was written to it.
  text[sizeof(text) - 1] = '\0';
  // A model text that does not fit is cut without an error: with room for 8 the caller gets at
  // most 7 characters and the terminator. The check for a size of 0 above keeps this subtraction
  // from wrapping.
  size_t length = std::min(std::strlen(text), modelSize - 1);
  std::memcpy(model, text, length);
  model[length] = '\0';
  *cpuType = code;
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36StatusRead(Lx36Client* client, Lx36Status* status) {
  if (client == nullptr || status == nullptr) return ClientArgumentInvalid;
  StatusInformationRecord record{};
  // Codes the controller's values map to none are left as passed: a value no mapping yields.
  record.stateCode = 0xFFFF;
  record.switchCode = 0xFFFF;
  uint32_t rc = client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.StatusInformationRead(unit, &record); });
  if (rc != 0) return rc;
  *status = Lx36Status{record.stateCode, record.switchCode, record.scanValue520, record.scanValue524,
                       record.scanValue526};
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ErrorInformationRead(Lx36Client* client, uint16_t* words,
                                                                    int32_t room, int32_t* count) {
  if (client == nullptr || words == nullptr || count == nullptr || room < 0) return ClientArgumentInvalid;
  *count = 0;
  // The block is SD0 to SD26.
  uint16_t block[27] = {};
  int32_t size = 0;
  uint32_t rc = client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.ErrorInformationRead(unit, &size, block); });
  if (rc != 0) return rc;
  // The driver reports bytes, two to a word, so 54 means 27 words. A negative size counts as none
  // and a larger one is held to the block, which keeps the copy within its bounds.
  int32_t arrived = std::min<int32_t>(std::max<int32_t>(size / 2, 0), 27);
  // Nothing is copied when the room is too small, and the count stays 0, so the caller never sees
  // part of a block.
  if (arrived > room) return ClientRoomTooSmall;
  std::copy_n(block, arrived, words);
  *count = arrived;
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36BufferRead(Lx36Client* client, int32_t address, int32_t count,
                                                          uint16_t* values) {
  // Only null pointers and a count below 1 are refused here; the address goes to the driver as it
  // is.
  if (client == nullptr || values == nullptr || count < 1) return ClientArgumentInvalid;
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.BufferRead(unit, address, count, values); });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36BufferWrite(Lx36Client* client, int32_t address, int32_t count,
                                                           const uint16_t* values) {
  if (client == nullptr || values == nullptr || count < 1) return ClientArgumentInvalid;
  return client->connection.Run(
      [&](const DriverApi& api, void* unit) { return api.BufferWrite(unit, address, count, values); });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ModuleRead(Lx36Client* client, int32_t module, int32_t address,
                                                          int32_t words, void* data) {
  // Module 65539 (0x10003) is refused here, because its low 16 bits would select module 3.
  if (client == nullptr || data == nullptr || words < 1 || !ModuleNumberValid(module)) {
    return ClientArgumentInvalid;
  }
  return client->connection.Run([&](const DriverApi& api, void* unit) {
    return api.SpecialUnitDataRead(unit, module, address, words, data);
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ModuleWrite(Lx36Client* client, int32_t module,
                                                           int32_t address, int32_t words, const void* data) {
  // The number check weighs more here than in the read: a number cut to 16 bits would overwrite
  // data in another module.
  if (client == nullptr || data == nullptr || words < 1 || !ModuleNumberValid(module)) {
    return ClientArgumentInvalid;
  }
  return client->connection.Run([&](const DriverApi& api, void* unit) {
    return api.SpecialUnitDataWrite(unit, module, address, words, data);
  });
}

}  // extern "C"
