// The buffer memory and module buffer slots of both codings (controller/buffer_commands.h).
#include "controller/buffer_commands.h"

#include "frame/codec.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {

// Sends exactly one request and does not split: BufferRead has already cut the run, so with a
// limit of 10 a run of 25 words arrives here as 10, 10 and 5.
uint32_t EtherUnitTelk::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) {
  return BufferMemoryRead(AsciiCodec(*this), address, points, values);
}
// In this coding a word takes 4 digits, so 3 words make 12 characters of address and count plus 12
// of data.
uint32_t EtherUnitTelk::CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) {
  return BufferMemoryWrite(AsciiCodec(*this), address, points, values);
}
// Counts bytes, not words; SpecialUnitDataRead doubles its word count before it gets here.
uint32_t EtherUnitTelk::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes,
                                            uint8_t* data) {
  return ModuleBufferRead(AsciiCodec(*this), module, address, bytes, data);
}
uint32_t EtherUnitTelk::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                             const uint8_t* data) {
  return ModuleBufferWrite(AsciiCodec(*this), module, address, bytes, data);
}

uint32_t EtherUnitTelkBinary::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) {
  return BufferMemoryRead(BinaryCodec(*this), address, points, values);
}
// The same 3 words take 6 bytes of address and count plus 6 of data here.
uint32_t EtherUnitTelkBinary::CmdBufferMemoryWrite(uint32_t address, uint16_t points,
                                                   const uint16_t* values) {
  return BufferMemoryWrite(BinaryCodec(*this), address, points, values);
}
uint32_t EtherUnitTelkBinary::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes,
                                                  uint8_t* data) {
  return ModuleBufferRead(BinaryCodec(*this), module, address, bytes, data);
}
// The module comes first in the call but travels after address and byte count.
uint32_t EtherUnitTelkBinary::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                                   const uint8_t* data) {
  return ModuleBufferWrite(BinaryCodec(*this), module, address, bytes, data);
}

}  // namespace lx36
