#include "unit/ether_unit_telk.h"

#include "device/monitor_access.h"

namespace lx36 {

EtherUnitTelk::EtherUnitTelk(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord)
    : EtherUnitVora(cpuModuleRecord, hostValue, portModuleRecord) {}

uint32_t EtherUnitTelk::DeviceMonitorRegist(const char* const* names, int32_t* limit, int32_t count) {
  return MonitorDevicesRegist(Devices(), names, limit, count);
}
uint32_t EtherUnitTelk::DeviceMonitorRead(int32_t* points, intptr_t, intptr_t, uint16_t* values) {
  return MonitorDevicesRead(Devices(), points, values);
}

}  // namespace lx36
