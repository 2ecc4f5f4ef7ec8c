// What a unit keeps between calls for its device operations.
#ifndef LX36_DEVICE_DEVICE_STATE_H
#define LX36_DEVICE_DEVICE_STATE_H

#include <cstdint>

#include "lx36ether/lx36ether.h"

namespace lx36 {

struct DeviceState {
  // Number of monitor entries registered.
  int32_t monitorCount = 0;
  // One entry type per registered monitor word; replaced only when the controller accepted a
  // new list, so reads always decode with the types of the list in force.
  uint32_t monitorTable[LX36_MONITOR_ENTRIES_MOST] = {};
  // Masks for digit-specified bit devices, indexed by digit count (0 and 4: a whole word).
  uint16_t digitMaskTable[5] = {0xFFFF, 0x000F, 0x00FF, 0x0FFF, 0xFFFF};
};

}  // namespace lx36

#endif
