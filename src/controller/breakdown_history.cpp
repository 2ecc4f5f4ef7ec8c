#include "controller/breakdown_history.h"

#include "lx36ether/lx36ether.h"

namespace lx36 {

uint32_t FaultHistoryRead(ControllerSlots& unit, int32_t drive, const char* name, int32_t* size,
                          void* buffer) {
  if (drive == 0) return ErrDriveInvalid;
  return unit.FileRead(drive, name, FileTypeFaultHistory, size, buffer);
}

}  // namespace lx36
