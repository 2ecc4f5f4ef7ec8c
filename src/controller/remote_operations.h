// Remote run, stop, pause, reset and latch clear: the optional parameter record is checked, then
// exactly one request goes out through the unit's own builder slot (ASCII or binary).
#ifndef LX36_CONTROLLER_REMOTE_OPERATIONS_H
#define LX36_CONTROLLER_REMOTE_OPERATIONS_H

#include <cstdint>

#include "controller/controller_slots.h"

namespace lx36 {

enum class RemoteOperation { kRun, kStop, kPause, kReset, kLatchClear };

// RemoteRun, RemoteStop, RemotePause, RemoteReset and RemoteLatchClear. The record, when given,
// is 22 bytes, little-endian: size (4) must be 22, zero word (2) must be 0, mode (4) 1 or 3 for
// run and pause, clear mode (4, signed) 0 to 2 for run, 8 bytes that are not examined. A null
// record stands for mode 1, clear mode 0. The first check that fails (ErrRecordSize,
// ErrReservedNonZero, ErrModeInvalid, ErrClearModeInvalid) is returned and nothing is sent.
// Progress finishes on success.
uint32_t RemoteOperationSend(ControllerSlots& unit, RemoteOperation operation, const void* record);

}  // namespace lx36

#endif
