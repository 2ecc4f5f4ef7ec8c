#include "frame/data_send_receive.h"

#include <cstring>

#include "frame/frame_capacity.h"

namespace lx36 {

uint32_t PassThroughExchange(UnitLink& link, int32_t sendLength, const void* sendData, int32_t* receiveLength,
                             void* receiveData) {
  if (sendLength < 0 || receiveLength == nullptr || *receiveLength < 0) return ErrSizeInvalid;
  uint8_t* const buffer = link.Buffer();
  if (buffer == nullptr) return ErrNotOpen;
  // The frame is copied into the frame buffer, so it may be no longer than the buffer.
  if (static_cast<uint32_t>(sendLength) > link.BufferSize()) return ErrSizeInvalid;
  uint32_t result = 0;
  if (sendLength > 0) {
    std::memcpy(buffer, sendData, static_cast<size_t>(sendLength));
    result = link.Port().DataSend(buffer, sendLength);
    if (result != 0) return result;
  }
  const int32_t room = *receiveLength;
  if (room > 0) {
    const int32_t offered = ReceiveRoom(link, kPassThroughReceiveRoom);
    int32_t count = offered;
    result = link.Port().DataReceive(buffer, &count);
    if (result != 0) return result;
    // A count the port module could not have written is not passed on, and nothing is copied.
    if (count < 0 || count > offered) return ErrSizeInvalid;
    *receiveLength = count;
    if (count > room) return ErrSizeInvalid;
    std::memcpy(receiveData, buffer, static_cast<size_t>(count));
  }
  link.ProgressFinish();
  return 0;
}

}  // namespace lx36
