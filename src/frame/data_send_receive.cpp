// The host's own frames through the unit's frame buffer: no header is added and no end code or
// cancel flag is examined.
#include <cstring>

#include "frame/frame_capacity.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {

uint32_t EtherUnitVora::DataSendReceive(int32_t sendLength, const void* sendData, int32_t* receiveLength,
                                        void* receiveData) {
  if (sendLength < 0 || receiveLength == nullptr || *receiveLength < 0) return ErrSizeInvalid;
  if (sendBuffer == nullptr) return ErrNotOpen;
  // The frame is copied into the frame buffer, so it may be no longer than the buffer.
  if (static_cast<uint32_t>(sendLength) > bufferSize) return ErrSizeInvalid;
  uint32_t result = 0;
  if (sendLength > 0) {
    std::memcpy(sendBuffer, sendData, static_cast<size_t>(sendLength));
    result = Port().DataSend(sendBuffer, sendLength);
    if (result != 0) return result;
  }
  const int32_t room = *receiveLength;
  if (room > 0) {
    const int32_t offered = ReceiveRoom(*this, kPassThroughReceiveRoom);
    int32_t count = offered;
    result = Port().DataReceive(sendBuffer, &count);
    if (result != 0) return result;
    // A count the port module could not have written is not passed on, and nothing is copied.
    if (count < 0 || count > offered) return ErrSizeInvalid;
    *receiveLength = count;
    if (count > room) return ErrSizeInvalid;
    std::memcpy(receiveData, sendBuffer, static_cast<size_t>(count));
  }
  ProgressFinish();
  return 0;
}

}  // namespace lx36
