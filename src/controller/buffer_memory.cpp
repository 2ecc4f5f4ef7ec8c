// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitTelk::BufferRead(int32_t address, int32_t count, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitTelk::BufferWrite(int32_t address, int32_t count, const uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitTelk::SpecialUnitDataRead(int32_t module, int32_t address, int32_t count, void* data) { return ErrUnsupported; }
uint32_t EtherUnitTelk::SpecialUnitDataWrite(int32_t module, int32_t address, int32_t count, const void* data) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
