// One request in either coding with the frame layer's checks around it, the sequence every
// builder follows: the request and its expected response must fit before anything is written,
// the device fields it carries must be placeable, and after the exchange the response must cover
// what the caller will decode, so that a refused or short exchange leaves the caller's values
// untouched.
#ifndef LX36_FRAME_CHECKED_EXCHANGE_H
#define LX36_FRAME_CHECKED_EXCHANGE_H

#include <cstdint>
#include <type_traits>

#include "frame/device_field.h"
#include "frame/frame_capacity.h"
#include "frame/frame_layout.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {

// The point names whose ASCII device fields a request carries; each is checked before the
// header is written, so that no device address is cut to fit its field.
struct PointNames {
  const CString* names;
  uint32_t count;
};
constexpr PointNames kNoPointNames{nullptr, 0};

// A request of length characters whose response, counted from offset 0, is responseLength long.
// fill(data) writes the request data after the header; on 0 the response data start at
// sendBuffer + kAscii.responseData and cover what was asked.
template <typename Fill>
uint32_t AsciiCheckedExchange(EtherUnitVora& unit, const char* command, const char* subcommand,
                              uint32_t length, uint32_t responseLength, Fill fill,
                              PointNames points = kNoPointNames) {
  uint32_t result = FrameRoomCheck(unit, length, responseLength);
  if (result == 0) result = DeviceFieldsCheck(points.names, points.count);
  if (result != 0) return result;
  unit.FrameHeaderMake(DataLength(kAscii, length), command, subcommand);
  fill(reinterpret_cast<char*>(unit.sendBuffer) + kAscii.header);
  result = unit.FrameExchange(static_cast<int32_t>(length));
  return result != 0 ? result : ResponseCoverCheck(unit, responseLength);
}

// The same in binary coding, in bytes. reach is how far into the frame buffer fill writes when
// that is beyond length (see BinaryExtent). fill may return a device field builder's refusal,
// which ends the request before anything is sent.
template <typename Fill>
uint32_t BinaryCheckedExchange(EtherUnitVora& unit, uint16_t command, uint16_t subcommand, uint32_t length,
                               uint32_t responseLength, Fill fill, uint32_t reach = 0) {
  uint32_t result = FrameRoomCheck(unit, reach > length ? reach : length, responseLength);
  if (result != 0) return result;
  unit.BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), command, subcommand);
  uint8_t* data = unit.sendBuffer + kBinary.header;
  if constexpr (std::is_void_v<decltype(fill(data))>) {
    fill(data);
  } else {
    result = fill(data);
    if (result != 0) return result;
  }
  result = unit.BinFrameExchange(static_cast<int32_t>(length));
  return result != 0 ? result : ResponseCoverCheck(unit, responseLength);
}

}  // namespace lx36

#endif
