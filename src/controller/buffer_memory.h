// Buffer memory (word addresses, walked from the end of the run down to its start) and
// intelligent-module buffers (byte addresses, walked upward), divided by the CPU-support
// module's limits, clipped to what one request carries in the unit's coding, through the one
// chunking helper. Each request goes out through the unit's own builder slot.
#ifndef LX36_CONTROLLER_BUFFER_MEMORY_H
#define LX36_CONTROLLER_BUFFER_MEMORY_H

#include <cstdint>

#include "controller/controller_slots.h"

namespace lx36 {

// BufferRead and BufferWrite: ErrSizeInvalid, nothing sent, for a count below 1. Addresses are
// the controller's to judge: any start goes out.
uint32_t BufferRunRead(ControllerSlots& unit, int32_t address, int32_t count, uint16_t* values);
uint32_t BufferRunWrite(ControllerSlots& unit, int32_t address, int32_t count, const uint16_t* values);

// SpecialUnitDataRead and SpecialUnitDataWrite, count in words (two bytes each on the wire):
// ErrModuleNoInvalid, ErrOffsetInvalid or ErrSizeInvalid, nothing sent, for a negative module,
// a negative address or a count below 1 or past what a signed 32-bit byte count holds.
uint32_t ModuleDataRead(ControllerSlots& unit, int32_t module, int32_t address, int32_t count, void* data);
uint32_t ModuleDataWrite(ControllerSlots& unit, int32_t module, int32_t address, int32_t count,
                         const void* data);

}  // namespace lx36

#endif
