// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitVora::BitDeviceON(const CString* name) { return ErrUnsupported; }
uint32_t EtherUnitVora::BitDeviceOFF(const CString* name) { return ErrUnsupported; }
uint32_t EtherUnitVora::DeviceCheck(DeviceCheckRecord* record) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
