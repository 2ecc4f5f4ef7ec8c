// The fault history: a file of type 9 ("TFD"), read whole.
#ifndef LX36_CONTROLLER_BREAKDOWN_HISTORY_H
#define LX36_CONTROLLER_BREAKDOWN_HISTORY_H

#include <cstdint>

#include "controller/controller_slots.h"

namespace lx36 {

// BreakdownHistoryRead: ErrDriveInvalid, nothing sent, for drive 0, which holds none; the unit's
// own FileRead of the file otherwise.
uint32_t FaultHistoryRead(ControllerSlots& unit, int32_t drive, const char* name, int32_t* size,
                          void* buffer);

}  // namespace lx36

#endif
