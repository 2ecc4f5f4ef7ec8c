#include "frame/frame_capacity.h"

namespace lx36 {

int32_t ReceiveRoom(const UnitLink& link, uint32_t room) {
  return static_cast<int32_t>(room < link.BufferSize() ? room : link.BufferSize());
}

uint32_t FrameRoomCheck(const UnitLink& link, uint32_t requestLength, uint32_t responseLength) {
  if (link.Buffer() == nullptr) return ErrNotOpen;
  if (requestLength > link.BufferSize() || requestLength > kLargestRequest) return ErrSizeInvalid;
  if (responseLength > static_cast<uint32_t>(ReceiveRoom(link, kExchangeReceiveRoom))) return ErrSizeInvalid;
  return 0;
}

uint32_t ResponseCoverCheck(const UnitLink& link, uint32_t responseLength) {
  if (link.Received() < 0 || static_cast<uint32_t>(link.Received()) < responseLength) {
    return ErrResponseShort;
  }
  return 0;
}

}  // namespace lx36
