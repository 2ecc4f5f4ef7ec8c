// One controller request in either coding, with the frame layer's checks around it: the request
// and its expected response must fit before anything is written, and after the exchange the
// response must cover what the caller will decode.
#ifndef LX36_CONTROLLER_CHECKED_EXCHANGE_H
#define LX36_CONTROLLER_CHECKED_EXCHANGE_H

#include <cstdint>

#include "frame/frame_capacity.h"
#include "frame/frame_layout.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {

// A request of length characters whose response, counted from offset 0, is responseLength long.
// fill(data) writes the request data after the header; on 0 the response data start at
// sendBuffer + kAscii.responseData and cover what was asked.
template <typename Fill>
uint32_t AsciiCheckedExchange(EtherUnitVora& unit, const char* command, uint32_t length,
                              uint32_t responseLength, Fill fill) {
  uint32_t result = FrameRoomCheck(unit, length, responseLength);
  if (result != 0) return result;
  unit.FrameHeaderMake(DataLength(kAscii, length), command, "0000");
  fill(reinterpret_cast<char*>(unit.sendBuffer) + kAscii.header);
  result = unit.FrameExchange(static_cast<int32_t>(length));
  return result != 0 ? result : ResponseCoverCheck(unit, responseLength);
}

// The same in binary coding, in bytes.
template <typename Fill>
uint32_t BinaryCheckedExchange(EtherUnitVora& unit, uint16_t command, uint32_t length,
                               uint32_t responseLength, Fill fill) {
  uint32_t result = FrameRoomCheck(unit, length, responseLength);
  if (result != 0) return result;
  unit.BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), command, 0x0000);
  fill(unit.sendBuffer + kBinary.header);
  result = unit.BinFrameExchange(static_cast<int32_t>(length));
  return result != 0 ? result : ResponseCoverCheck(unit, responseLength);
}

}  // namespace lx36

#endif
