// How many points one request of a command may carry in the unit's coding, so that a divided
// transfer never plans a request that its builder would refuse.
#ifndef LX36_FRAME_REQUEST_LIMIT_H
#define LX36_FRAME_REQUEST_LIMIT_H

#include <cstdint>

#include "unit/ether_unit_vora.h"

namespace lx36 {

// The size of one request and its response as a function of the points it carries, in one
// coding: fixed part plus bytes per point. A request's size is the bytes of the frame buffer its
// builder writes, which for binary device fields may reach beyond the frame (BinaryExtent).
struct FrameSize {
  uint32_t requestFixed;
  uint32_t requestPerPoint;
  uint32_t responseFixed;
  uint32_t responsePerPoint;
};

// One command in both codings, and the largest point count its count field carries.
struct CommandSize {
  FrameSize ascii;
  FrameSize binary;
  uint32_t countFieldMax;
};

// The per-request limit the CPU-support module reports, clipped to what one request of the
// command can carry in the unit's coding: its count field, the frame buffer and the data-length
// field for the request, and the room offered for the response (the frame only once the unit
// holds a frame buffer). 0 when nothing fits (or the module reported 0); the chunking helper
// refuses that with ErrSizeInvalid before sending.
uint32_t RequestLimitThatFits(EtherUnitVora& unit, int32_t limitNumber, const CommandSize& command);

}  // namespace lx36

#endif
