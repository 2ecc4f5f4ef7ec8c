// How many points one request of a command may carry in the unit's coding, so that a divided
// transfer never plans a request that its builder would refuse. The sizes come from the builders
// themselves, run over a sizing codec (frame/codec.h).
#ifndef LX36_FRAME_REQUEST_LIMIT_H
#define LX36_FRAME_REQUEST_LIMIT_H

#include <cstdint>

#include "frame/codec.h"
#include "frame/frame_slots.h"

namespace lx36 {

// Whether a request and response of extent fit the unit's frame: its frame buffer and the
// data-length field for the request, the room offered for the response. Without a frame buffer
// there is no frame to fit (the first builder reports ErrNotOpen).
bool ExtentFits(const UnitLink& link, const FrameExtent& extent);

// The largest n from 0 to most for which fits(n) holds, fits being true up to some n and false
// beyond it.
template <typename Fits>
uint32_t LargestThatFits(uint32_t most, Fits fits) {
  if (!fits(0)) return 0;
  uint32_t low = 0;  // fits
  uint32_t high = most;
  while (low < high) {
    const uint32_t middle = low + (high - low + 1) / 2;
    if (fits(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

template <typename Coding, typename Describe>
uint32_t CodingLimitThatFits(const UnitLink& link, uint32_t most, Describe& describe) {
  return LargestThatFits(most, [&](uint32_t n) {
    FrameExtent extent;
    describe(CodecSizer<Coding>(&extent), n);
    return extent.refusal == 0 && ExtentFits(link, extent);
  });
}

// The per-request limit the CPU-support module reports, clipped to what one request of n points
// can carry in the unit's coding: its count fields, the frame buffer and the data-length field
// for the request, and the room offered for the response. describe(codec, n) calls the
// command's builders for n points, with null arrays, over the codec it is given; when it calls
// several, every one must fit. 0 when nothing fits (or the module reported 0); the chunking
// helper refuses that with ErrSizeInvalid before sending.
template <typename Describe>
uint32_t RequestLimitThatFits(FrameSlots& frame, int32_t limitNumber, Describe describe) {
  const uint32_t reported = frame.RequestLimit(limitNumber);
  if (frame.BinaryFrames()) return CodingLimitThatFits<BinaryCoding>(frame.Link(), reported, describe);
  return CodingLimitThatFits<AsciiCoding>(frame.Link(), reported, describe);
}

}  // namespace lx36

#endif
