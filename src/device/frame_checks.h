// TEMPORARY: stands in for the frame layer's capacity and received-length helper until it lands.
#ifndef LX36_DEVICE_FRAME_CHECKS_H
#define LX36_DEVICE_FRAME_CHECKS_H

#include <cstdint>

#include "frame/fields.h"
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

// Decodes count words of four hexadecimal characters each; all are checked before the first is
// stored.
inline bool HexWordsGet(const char* src, uint32_t count, uint16_t* values) {
  uint32_t value = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (!GetHex(src + 4 * i, 4, &value)) return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    GetHex(src + 4 * i, 4, &value);
    values[i] = static_cast<uint16_t>(value);
  }
  return true;
}

}  // namespace lx36

#endif
