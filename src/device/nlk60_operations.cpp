// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_nlk60.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::Confirmation(intptr_t first, uint32_t* code, char* model) {
  return ErrUnsupported;
}
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceRead(const CString* name, int32_t count, int32_t* countOut,
                                               uint16_t* values) {
  return ErrUnsupported;
}
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                                                const uint16_t* values) {
  return ErrUnsupported;
}
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceMemoryRead(int32_t* totalBytes, int32_t blockCount,
                                                     const DeviceBlock* blocks, uint16_t* values) {
  return ErrUnsupported;
}
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceMemoryWrite(int32_t blockCount, const DeviceBlock* blocks,
                                                      const uint16_t* values) {
  return ErrUnsupported;
}
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceMonitorRegist(const char* const* names, int32_t* limit, int32_t count) {
  return ErrUnsupported;
}
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceCheck(DeviceCheckRecord* record) {
  return ErrUnsupported;
}
#pragma GCC diagnostic pop

template class NLK60Operations<EtherUnitTelk>;
template class NLK60Operations<EtherUnitTelkBinary>;

}  // namespace lx36
