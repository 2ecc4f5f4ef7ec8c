// Words, bits, random access and the monitor.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "bit_words.h"
#include "connection.h"
#include "lx36client/lx36client.h"
#include "lx36cpu/cpu_support.h"
#include "point_names.h"

using lx36client::DriverApi;

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadWords(Lx36Client* client, const char* device,
                                                         int32_t count, uint16_t* values) {
  if (client == nullptr || device == nullptr || values == nullptr || count < 1) return ClientArgumentInvalid;
  // The name is built before Run, so a lack of memory is reported without taking the lock or
  // reopening the connection. It has to outlive the call, which gets its address.
  CString name(device);
  if (name.NoMemory()) return ClientNoMemory;
  return client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    int32_t countOut = 0;
    return api.DeviceRead(unit, &name, count, &countOut, values);
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteWords(Lx36Client* client, const char* device,
                                                          int32_t count, const uint16_t* values) {
  if (client == nullptr || device == nullptr || values == nullptr || count < 1) return ClientArgumentInvalid;
  CString name(device);
  if (name.NoMemory()) return ClientNoMemory;
  return client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    int32_t countOut = 0;
    return api.DeviceWrite(unit, &name, count, &countOut, values);
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadBits(Lx36Client* client, const char* device, int32_t count,
                                                        uint8_t* bits) {
  if (client == nullptr || device == nullptr || bits == nullptr || count < 1) return ClientArgumentInvalid;
  std::vector<uint16_t> words(static_cast<size_t>(count / 16 + (count % 16 != 0 ? 1 : 0)));
  uint32_t rc = Lx36ReadWords(client, device, static_cast<int32_t>(words.size()), words.data());
  if (rc != 0) return rc;
  for (int32_t i = 0; i < count; ++i)
    bits[i] = static_cast<uint8_t>(lx36client::BitOfWords(words.data(), static_cast<size_t>(i)));
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteBits(Lx36Client* client, const char* device,
                                                         int32_t count, const uint8_t* bits) {
  if (client == nullptr || device == nullptr || bits == nullptr || count < 1) return ClientArgumentInvalid;
  const Lx36CpuDeviceConvertFn convert = client->connection.deviceConvert();
  if (convert == nullptr) return ClientEntryMissing;
  std::vector<CString> names;
  uint32_t rc = lx36client::BitPointNames(convert, client->connection.cpuModule(), device, count, &names);
  if (rc != 0) return rc;
  std::vector<uint16_t> values(bits, bits + count);
  return client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    return api.DeviceRandomWrite(unit, names.data(), count, values.data());
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36SetBit(Lx36Client* client, const char* device, int32_t on) {
  if (client == nullptr || device == nullptr) return ClientArgumentInvalid;
  CString name(device);
  if (name.NoMemory()) return ClientNoMemory;
  return client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    // Any value other than 0 switches the bit on, negative ones included.
    return on != 0 ? api.BitDeviceON(unit, &name) : api.BitDeviceOFF(unit, &name);
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadRandom(Lx36Client* client, const char* const* devices,
                                                          int32_t count, uint16_t* values) {
  if (client == nullptr || devices == nullptr || values == nullptr || count < 1) return ClientArgumentInvalid;
  std::vector<CString> names;
  // A list that NamesOf refuses ends here, before the lock is taken, so no part of it is read.
  if (!lx36client::NamesOf(devices, count, &names)) return ClientArgumentInvalid;
  return client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    return api.DeviceRandomRead(unit, names.data(), count, 0, 0, 0, values);
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteRandom(Lx36Client* client, const char* const* devices,
                                                           int32_t count, const uint16_t* values) {
  if (client == nullptr || devices == nullptr || values == nullptr || count < 1) return ClientArgumentInvalid;
  std::vector<CString> names;
  // As in the random read, the whole list must turn into names before a single value is sent.
  if (!lx36client::NamesOf(devices, count, &names)) return ClientArgumentInvalid;
  return client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    return api.DeviceRandomWrite(unit, names.data(), count, values);
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36MonitorRegister(Lx36Client* client, const char* const* devices,
                                                               int32_t count) {
  if (client == nullptr || devices == nullptr || count < 1) return ClientArgumentInvalid;
  std::vector<std::string> kept;
  for (int32_t i = 0; i < count; ++i) {
    if (devices[i] == nullptr) return ClientArgumentInvalid;
    kept.emplace_back(devices[i]);
  }
  return client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    int32_t limit = 0;
    uint32_t rc = api.DeviceMonitorRegist(unit, devices, &limit, count);
    if (rc != 0) return rc;
    client->monitorDevices = std::move(kept);
    client->monitorGeneration = client->connection.openGeneration();
    client->monitorLimit = limit;
    ++client->monitorRegistrations;
    return 0;
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36MonitorRead(Lx36Client* client, uint16_t* values, int32_t room,
                                                           int32_t* count) {
  if (client == nullptr || values == nullptr || count == nullptr || room < 0) return ClientArgumentInvalid;
  *count = 0;
  return client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    if (client->monitorDevices.empty()) return ErrMonitorNotRegistered;
    if (client->monitorGeneration != client->connection.openGeneration()) {
      std::vector<const char*> names;
      for (const std::string& device : client->monitorDevices) names.push_back(device.c_str());
      int32_t limit = 0;
      uint32_t rc = api.DeviceMonitorRegist(unit, names.data(), &limit, static_cast<int32_t>(names.size()));
      if (rc != 0) return rc;
      client->monitorGeneration = client->connection.openGeneration();
      client->monitorLimit = limit;
    }
    // Every value comes from one registered entry, and the registration holds at most the limit.
    std::vector<uint16_t> arrived(
        static_cast<size_t>(std::max(client->monitorLimit.load(), LX36_MONITOR_ENTRIES_MOST)));
    int32_t points = 0;
    uint32_t rc = api.DeviceMonitorRead(unit, &points, 0, 0, arrived.data());
    if (rc != 0) return rc;
    if (points < 0 || points > static_cast<int32_t>(arrived.size())) return ErrResponseShort;
    if (points > room) return ClientRoomTooSmall;
    std::copy_n(arrived.begin(), points, values);
    *count = points;
    return 0;
  });
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36MonitorLimit(Lx36Client* client, int32_t* limit) {
  if (client == nullptr || limit == nullptr) return ClientArgumentInvalid;
  *limit = client->monitorLimit;
  return 0;
}

}  // extern "C"
