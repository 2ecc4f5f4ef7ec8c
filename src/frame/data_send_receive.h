// The host's own frames through the link's frame buffer: no header is added and no end code or
// cancel flag is examined.
#ifndef LX36_FRAME_DATA_SEND_RECEIVE_H
#define LX36_FRAME_DATA_SEND_RECEIVE_H

#include <cstdint>

#include "frame/unit_link.h"

namespace lx36 {

// Copies sendLength bytes into the frame buffer and sends them (none sent for 0), then, when
// *receiveLength offers room, receives at most 2046 bytes (bounded by the buffer) and copies
// them to receiveData, their count at *receiveLength. ErrSizeInvalid for a negative length or
// room, a frame longer than the buffer, a count the port module could not have written (nothing
// passed on) or one above the room (the count passed on, nothing copied); ErrNotOpen without a
// buffer. Progress finishes on success.
uint32_t PassThroughExchange(UnitLink& link, int32_t sendLength, const void* sendData, int32_t* receiveLength,
                             void* receiveData);

}  // namespace lx36

#endif
