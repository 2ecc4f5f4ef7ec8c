/*
 * Compares lengths with the unit's frame buffer size and its last received count, reading no
 * buffer bytes and changing nothing in the unit.
 */
#include "frame/frame_capacity.h"

namespace lx36 {

int32_t ReceiveRoom(const UnitBase& unit, uint32_t room) {
  return static_cast<int32_t>(room < unit.bufferSize ? room : unit.bufferSize);
}

uint32_t FrameRoomCheck(const UnitBase& unit, uint32_t requestLength, uint32_t responseLength) {
  if (unit.sendBuffer == nullptr) return ErrNotOpen;
  if (requestLength > unit.bufferSize || requestLength > kLargestRequest) return ErrSizeInvalid;
  if (responseLength > static_cast<uint32_t>(ReceiveRoom(unit, kExchangeReceiveRoom))) return ErrSizeInvalid;
  return 0;
}

uint32_t ResponseCoverCheck(const UnitBase& unit, uint32_t responseLength) {
  // The sign is tested first, because a negative count cast to unsigned would pass as a huge
  // length.
  if (unit.receivedLength < 0 || static_cast<uint32_t>(unit.receivedLength) < responseLength) {
    return ErrResponseShort;
  }
  return 0;
}

}  // namespace lx36
