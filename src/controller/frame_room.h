// TEMPORARY: stands in for the frame layer's capacity and received-length helper until it lands.
#ifndef LX36_CONTROLLER_FRAME_ROOM_H
#define LX36_CONTROLLER_FRAME_ROOM_H

#include <cstdint>

#include "unit/unit_base.h"

namespace lx36 {

inline uint32_t FrameRoomCheck(const UnitBase& unit, uint32_t requestLength, uint32_t responseLength) {
  if (unit.sendBuffer == nullptr) return ErrNotOpen;
  if (requestLength > unit.bufferSize || responseLength > 2040 || responseLength > unit.bufferSize) {
    return ErrSizeInvalid;
  }
  return 0;
}

inline uint32_t ResponseCoverCheck(const UnitBase& /*unit*/, uint32_t /*length*/) { return 0; }

}  // namespace lx36

#endif
