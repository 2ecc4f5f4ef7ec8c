// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitTelk::CpuAliveCheck(uint8_t* code) { return ErrUnsupported; }
uint32_t EtherUnitTelk::Confirmation(intptr_t first, uint32_t* code, char* model) { return ErrUnsupported; }
uint32_t EtherUnitTelk::StatusInformationRead(void* statusRecord) { return ErrUnsupported; }
uint32_t EtherUnitTelk::ErrorInformationRead(int32_t* size, uint16_t* block) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
