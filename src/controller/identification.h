// Identification and status of a Telk controller, composed of reads of fixed special devices:
// SM400 (always on) proves the CPU answers, SD200-SD203 and SD520-SD527 give the status record,
// SD0-SD26 the error information block.
#ifndef LX36_CONTROLLER_IDENTIFICATION_H
#define LX36_CONTROLLER_IDENTIFICATION_H

#include <cstdint>

#include "controller/controller_slots.h"

namespace lx36 {

// CpuAliveCheck: SM400 read by one random read; ErrCpuNotAlive when it is not 1, else the CPU
// type code. Progress finishes on success.
uint32_t CpuAliveRead(ControllerSlots& unit, uint8_t* code);

// Confirmation: code 0 first; then, through the unit's own CpuAliveCheck, the type code in the
// low byte and the model text with its terminating zero. Progress finishes on success.
uint32_t ConfirmationRead(ControllerSlots& unit, uint32_t* code, char* model);

// StatusInformationRead: the 14-byte status record (length, state code, switch code and three
// scan values). Progress finishes on success.
uint32_t StatusRecordRead(ControllerSlots& unit, void* statusRecord);

// ErrorInformationRead: the size of the block in bytes always; the block SD0-SD26 when one is
// offered (nothing is sent for a null block); progress finishes after the read, whatever its
// code.
uint32_t ErrorBlockRead(ControllerSlots& unit, int32_t* size, uint16_t* block);

}  // namespace lx36

#endif
