#include "unit/ether_unit_nlk60.h"

#include "device/monitor_access.h"
#include "device/word_devices.h"

namespace lx36 {

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::Confirmation(intptr_t, uint32_t* code, char* model) {
  return NetworkModuleConfirm(this->Devices(), code, model);
}

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceRead(const CString* name, int32_t count, int32_t* countOut,
                                               uint16_t* values) {
  return WordRunRead(this->Devices(), *name, count, countOut, values);
}

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                                                const uint16_t* values) {
  return WordRunWrite(this->Devices(), *name, count, countOut, values);
}

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceMemoryRead(int32_t* totalBytes, int32_t blockCount,
                                                     const DeviceBlock* blocks, uint16_t* values) {
  return WordBlocksRead(this->Devices(), totalBytes, blockCount, blocks, values);
}

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceMemoryWrite(int32_t blockCount, const DeviceBlock* blocks,
                                                      const uint16_t* values) {
  return WordBlocksWrite(this->Devices(), blockCount, blocks, values);
}

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceMonitorRegist(const char* const* names, int32_t* limit,
                                                        int32_t count) {
  return MonitorDevicesRegist(this->Devices(), names, limit, count, true);
}

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceCheck(DeviceCheckRecord* record) {
  return WordDeviceCheckRead(this->Cpu(), record);
}

template class NLK60Operations<EtherUnitTelk>;
template class NLK60Operations<EtherUnitTelkBinary>;

}  // namespace lx36
