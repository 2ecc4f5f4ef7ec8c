// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitTelk::DeviceMonitorRegist(const char* const* names, int32_t* limit, int32_t count) { return ErrUnsupported; }
uint32_t EtherUnitTelk::DeviceMonitorRead(int32_t* points, intptr_t a2, intptr_t a3, uint16_t* values) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
