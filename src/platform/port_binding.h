#ifndef LX36_PLATFORM_PORT_BINDING_H
#define LX36_PLATFORM_PORT_BINDING_H

#include <cstdint>

#include "lx36ether/lx36ether.h"
#include "platform/module_entry.h"

namespace lx36 {

// The port module as the unit sees it: each entry at its fixed index of the host's record.
class PortBinding {
 public:
  explicit PortBinding(PortModule* record) : slots_(record == nullptr ? nullptr : record->slot) {}

  uint32_t Open(void* record) { return Call(2, "Open", record); }
  uint32_t OpenParameter(void* portArea) { return Call(3, "Open", portArea); }
  uint32_t Close() { return Call(4, "Close"); }
  uint32_t DataSend(void* buffer, int32_t length) { return Call(5, "DataSend", buffer, length); }
  uint32_t DataReceive(void* buffer, int32_t* length) { return Call(6, "DataReceive", buffer, length); }
  uint32_t Connect() { return Call(7, "Connect"); }
  uint32_t Disconnect() { return Call(8, "Disconnect"); }
  uint32_t ICMPPingTest(intptr_t target, int32_t count) { return Call(13, "ICMPPingTest", target, count); }
  uint32_t Cancel(int32_t flag) { return Call(15, "Cancel", flag); }
  uint32_t ConnectCom() { return Call(16, "ConnectCom"); }
  uint32_t DisconnectCom() { return Call(17, "DisconnectCom"); }
  uint32_t CommModemStatusGet(intptr_t status) { return Call(22, "CommModemStatusGet", status); }
  uint32_t CallBackRegist(intptr_t a1) { return Call(27, "CallBackRegist", a1); }
  uint32_t PollingReceive(intptr_t a1) { return Call(28, "PollingReceive", a1); }
  uint32_t PollingResultClear() { return Call(29, "PollingResultClear"); }
  uint32_t PollingReceiveResultGet(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
    return Call(30, "PollingReceiveResultGet", a1, a2, a3, a4);
  }

 private:
  template <typename... Args>
  uint32_t Call(int index, const char* name, Args... args) {
    return CallModuleEntry(slots_, index, name, args...);
  }

  void** slots_;
};

// The CPU-support module as the unit sees it.
class CpuBinding {
 public:
  explicit CpuBinding(CpuModule* record) : slots_(record == nullptr ? nullptr : record->slot) {}

  uint32_t DeviceConvert(DeviceConvertRecord* record) {
    return CallModuleEntry(slots_, 3, "DeviceConvert", record);
  }
  uint32_t DeviceCheckConvert(DeviceCheckRecord* record) {
    return CallModuleEntry(slots_, 4, "DeviceCheckConvert", record);
  }
  uint32_t RequestManagePointGet1(int32_t limitNumber, uint16_t* limit) {
    return CallModuleEntry(slots_, 95, "RequestManagePointGet1", limitNumber, limit);
  }

 private:
  void** slots_;
};

}  // namespace lx36

#endif
