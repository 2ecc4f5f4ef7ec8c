// Batch commands: one run of consecutive points in one request. 0401/0001 reads bits, 0401/0000
// reads words, 1401/0000 writes words.
//
//   request:  device field of the first point | n (2 bytes) | write: the n words
//   response: read: the n points (bits or words); write: no data
#ifndef LX36_FRAME_BATCH_COMMANDS_H
#define LX36_FRAME_BATCH_COMMANDS_H

#include <cstdint>

#include "frame/request_codes.h"
#include "lx36ether/cstring.h"

namespace lx36 {

// The run a batch request names: the device field of its first point and its point count.
inline auto BatchRun(const CString* pointName, uint16_t n) {
  return [=](auto& request) {
    request.Device(pointName);
    request.Count(n, 2);
  };
}

template <typename Codec>
uint32_t BatchReadBit(const Codec& codec, const CString* pointName, uint16_t n, uint16_t* values) {
  return codec.Exchange(kRequestBatchReadBit, BatchRun(pointName, n),
                        [&](auto& response) { response.Bits(values, n); });
}

template <typename Codec>
uint32_t BatchReadWord(const Codec& codec, const CString* pointName, uint16_t n, uint16_t* values) {
  return codec.Exchange(kRequestBatchReadWord, BatchRun(pointName, n),
                        [&](auto& response) { response.Words(values, n); });
}

template <typename Codec>
uint32_t BatchWriteWord(const Codec& codec, const CString* pointName, uint16_t n, const uint16_t* values) {
  return codec.Exchange(kRequestBatchWriteWord, [&](auto& request) {
    BatchRun(pointName, n)(request);
    request.Words(values, n);
  });
}

}  // namespace lx36

#endif
