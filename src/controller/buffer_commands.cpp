// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitTelk::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitTelk::CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitTelk::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes, uint8_t* data) { return ErrUnsupported; }
uint32_t EtherUnitTelk::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes, const uint8_t* data) { return ErrUnsupported; }
uint32_t EtherUnitTelkBinary::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitTelkBinary::CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitTelkBinary::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes, uint8_t* data) { return ErrUnsupported; }
uint32_t EtherUnitTelkBinary::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes, const uint8_t* data) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
