// Checks every command builder makes, so that no request is built past the frame buffer, no
// response is offered more room than the buffer holds, and no decoder reads bytes that did not
// arrive. The frame buffer is the one Open really allocated (its BufferSize), which the port module
// may have made smaller or larger than 2176.
//
// The codec (frame/codec.h) applies them to every request: FrameRoomCheck before the header is
// written, ResponseCoverCheck before anything is decoded.
#ifndef LX36_FRAME_FRAME_CAPACITY_H
#define LX36_FRAME_FRAME_CAPACITY_H

#include <cstdint>

#include "frame/unit_link.h"

namespace lx36 {

// The room a frame exchange offers "DataReceive", and the room DataSendReceive offers, before
// the frame buffer bounds them.
constexpr uint32_t kExchangeReceiveRoom = 2040;
constexpr uint32_t kPassThroughReceiveRoom = 2046;

// The longest request whose 16-bit data-length field can describe it in both codings (binary
// counts from byte 9, ASCII from character 18).
constexpr uint32_t kLargestRequest = 0xFFFF + 9;

// room, bounded by the frame buffer: what is offered to "DataReceive".
int32_t ReceiveRoom(const UnitLink& link, uint32_t room);

// Called by every builder before it writes anything. ErrNotOpen when the unit holds no frame
// buffer; ErrSizeInvalid when requestLength bytes do not fit the frame buffer (or its data-length
// field), or when responseLength bytes do not fit the room the exchange offers for the response
// (ReceiveRoom(link, kExchangeReceiveRoom)). 0 otherwise.
uint32_t FrameRoomCheck(const UnitLink& link, uint32_t requestLength, uint32_t responseLength);

// Called by every decoder after a successful exchange: ErrResponseShort when the last exchange
// received fewer than responseLength bytes (counted from offset 0 of the response), so that only
// bytes that really arrived are decoded. 0 otherwise.
uint32_t ResponseCoverCheck(const UnitLink& link, uint32_t responseLength);

}  // namespace lx36

#endif
