// The fault history is a file of type 9 ("TFD"), read whole; drive 0 holds none.
#include "unit/ether_unit_telk.h"

namespace lx36 {

uint32_t EtherUnitTelk::BreakdownHistoryRead(int32_t drive, const char* name, int32_t* size, void* buffer) {
  if (drive == 0) return ErrDriveInvalid;
  return FileRead(drive, name, FileTypeFaultHistory, size, buffer);
}

}  // namespace lx36
