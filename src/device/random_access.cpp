// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitVora::DeviceRandomRead(const CString* names, int32_t count, intptr_t a3, intptr_t a4, intptr_t a5, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::DeviceRandomWrite(const CString* names, int32_t count, const uint16_t* values) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
