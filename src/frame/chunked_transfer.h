#ifndef LX36_FRAME_CHUNKED_TRANSFER_H
#define LX36_FRAME_CHUNKED_TRANSFER_H

#include <cstdint>

#include "frame/unit_link.h"

namespace lx36 {

// One request of a divided transfer: elements [index, index + count) of the caller's array.
struct Chunk {
  int32_t index;
  int32_t count;
};

// The requests count elements take at most limit to a request: count / limit rounded up, 0 for
// no elements or no limit.
inline int32_t RequestsFor(int64_t count, uint32_t limit) {
  if (count < 1 || limit == 0) return 0;
  const int64_t requests = (count + limit - 1) / limit;
  return requests > INT32_MAX ? INT32_MAX : static_cast<int32_t>(requests);
}

// End first: the first request covers the last limit elements, each next one the limit before,
// the final one what remains from element 0. Upward: from element 0 on.
enum class ChunkOrder { kEndFirst, kUpward };

// Divides count elements (count >= 1) into requests of at most limit elements and calls
// send(chunk) for each, in order. Plans the link's progress (count / limit rounded up) when it is not
// planned yet, and steps progress after each successful request. A limit of 0 is refused with
// ErrSizeInvalid before anything is sent; the first non-zero code of send ends the run.
template <typename Send>
uint32_t RunChunks(UnitLink& link, int32_t count, uint32_t limit, ChunkOrder order, Send send) {
  if (limit == 0 || count < 1) return ErrSizeInvalid;
  const auto step = static_cast<int32_t>(limit > 0x7FFFFFFFu ? 0x7FFFFFFFu : limit);
  const int32_t requests = RequestsFor(count, limit);
  link.ProgressPlan(requests);
  for (int32_t i = 0; i < requests; ++i) {
    Chunk chunk{};
    if (order == ChunkOrder::kEndFirst) {
      const int32_t end = count - i * step;
      chunk.index = end > step ? end - step : 0;
      chunk.count = end - chunk.index;
    } else {
      chunk.index = i * step;
      chunk.count = count - chunk.index < step ? count - chunk.index : step;
    }
    const uint32_t result = send(chunk);
    if (result != 0) return result;
    link.ProgressStep();
  }
  return 0;
}

}  // namespace lx36

#endif
