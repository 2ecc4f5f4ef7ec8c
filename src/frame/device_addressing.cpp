// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitVora::DeviceKindGet(const CString& name, uint32_t* accessClass) { return ErrUnsupported; }
void EtherUnitVora::DeviceFieldMake(const CString& pointName, char* field) {}
uint32_t EtherUnitVora::DeviceNameConvert(const CString& name, CString* code, int32_t* number, uint32_t* kind, uint32_t* radix) { return ErrUnsupported; }
uint32_t EtherUnitVora::BinDeviceFieldMake(const CString& pointName, uint8_t* field) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
