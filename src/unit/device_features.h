#ifndef LX36_UNIT_DEVICE_FEATURES_H
#define LX36_UNIT_DEVICE_FEATURES_H

#include <cstdint>

#include "device/batch_access.h"
#include "device/bit_access.h"
#include "device/monitor_access.h"
#include "device/random_access.h"
#include "device/word_devices.h"
#include "frame/data_send_receive.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {

// The device feature sets a unit class lists (unit/unit_assembly.h). Each is a template over a
// slot table with device slots (VoraCommandSlots or above); every member is a one-line forwarder
// over frame/ or device/.

// Frame exchange of the host's own frames.
template <typename Slots>
class HostFrameExchange : public Slots {
 public:
  using Slots::Slots;

  // UnitBase override.
  uint32_t DataSendReceive(int32_t sendLength, const void* sendData, int32_t* receiveLength,
                           void* receiveData) override {
    return PassThroughExchange(this->Link(), sendLength, sendData, receiveLength, receiveData);
  }
};

// Batch and block access to every device, and the device check.
template <typename Slots>
class DeviceAccess : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides.
  uint32_t DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) override {
    return RunRead(this->Devices(), *name, count, countOut, values);
  }
  uint32_t DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                       const uint16_t* values) override {
    return RunWrite(this->Devices(), *name, count, countOut, values);
  }
  uint32_t DeviceMemoryRead(int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                            uint16_t* values) override {
    return BlocksRead(this->Devices(), totalBytes, blockCount, blocks, values);
  }
  uint32_t DeviceMemoryWrite(int32_t blockCount, const DeviceBlock* blocks, const uint16_t* values) override {
    return BlocksWrite(this->Devices(), blockCount, blocks, values);
  }
  uint32_t DeviceCheck(DeviceCheckRecord* record) override { return DeviceCheckRead(this->Cpu(), record); }
};

// The same operations as DeviceAccess for a network module: word devices only.
template <typename Slots>
class WordDeviceAccess : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides.
  uint32_t DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) override {
    return WordRunRead(this->Devices(), *name, count, countOut, values);
  }
  uint32_t DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                       const uint16_t* values) override {
    return WordRunWrite(this->Devices(), *name, count, countOut, values);
  }
  uint32_t DeviceMemoryRead(int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                            uint16_t* values) override {
    return WordBlocksRead(this->Devices(), totalBytes, blockCount, blocks, values);
  }
  uint32_t DeviceMemoryWrite(int32_t blockCount, const DeviceBlock* blocks, const uint16_t* values) override {
    return WordBlocksWrite(this->Devices(), blockCount, blocks, values);
  }
  uint32_t DeviceCheck(DeviceCheckRecord* record) override {
    return WordDeviceCheckRead(this->Cpu(), record);
  }
};

// Random access to listed devices, and setting and resetting one bit device.
template <typename Slots>
class RandomBitAccess : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides.
  uint32_t DeviceRandomRead(const CString* names, int32_t count, intptr_t /*a3*/, intptr_t /*a4*/,
                            intptr_t /*a5*/, uint16_t* values) override {
    return RandomDevicesRead(this->Devices(), names, count, values);
  }
  uint32_t DeviceRandomWrite(const CString* names, int32_t count, const uint16_t* values) override {
    return RandomDevicesWrite(this->Devices(), names, count, values);
  }
  uint32_t BitDeviceON(const CString* name) override { return BitDeviceSet(this->Devices(), *name, true); }
  uint32_t BitDeviceOFF(const CString* name) override { return BitDeviceSet(this->Devices(), *name, false); }
};

// The device monitor: registering a list of devices and reading them all at once; with
// wordsOnly a network module's list, of word devices only.
template <typename Slots, bool wordsOnly>
class DeviceMonitorOf : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides.
  uint32_t DeviceMonitorRegist(const char* const* names, int32_t* limit, int32_t count) override {
    return MonitorDevicesRegist(this->Devices(), names, limit, count, wordsOnly);
  }
  uint32_t DeviceMonitorRead(int32_t* points, intptr_t /*a2*/, intptr_t /*a3*/, uint16_t* values) override {
    return MonitorDevicesRead(this->Devices(), points, values);
  }
};
template <typename Slots>
using DeviceMonitor = DeviceMonitorOf<Slots, false>;
template <typename Slots>
using WordDeviceMonitor = DeviceMonitorOf<Slots, true>;

// A network module's identification ("W0").
template <typename Slots>
class NetworkModuleIdentification : public Slots {
 public:
  using Slots::Slots;

  // UnitBase override.
  uint32_t Confirmation(intptr_t /*first*/, uint32_t* code, char* model) override {
    return NetworkModuleConfirm(this->Devices(), code, model);
  }
};

}  // namespace lx36

#endif
