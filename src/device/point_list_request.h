// Random access and device monitor requests, all subcommand-coded one-byte counts:
//
//   0403/0000 random read     word points (1) double-word points (1) device field per point
//                             response: a word per point
//   0801/0000 monitor regist  as 0403; response: no data
//   0802/0000 monitor read    no request data; response: a word per registered entry
//   1402/0000 random write    word points (1) double-word points (1), then per word point its
//                             device field and the word (2)
//   1402/0001 random bit set  points (1), then per point its device field and 01 set or 00 reset
#ifndef LX36_DEVICE_POINT_LIST_REQUEST_H
#define LX36_DEVICE_POINT_LIST_REQUEST_H

#include <cstdint>

#include "frame/request_codes.h"
#include "lx36ether/cstring.h"

namespace lx36 {

// The point list of 0403 and 0801: the two counts, then the device field of every point.
inline auto PointList(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints) {
  return [=](auto& request) {
    request.Count(wordPoints, 1);
    request.Count(doubleWordPoints, 1);
    request.Devices(names, static_cast<uint32_t>(wordPoints) + doubleWordPoints);
  };
}

template <typename Codec>
uint32_t RandomRead(const Codec& codec, const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                    uint16_t* words) {
  return codec.Exchange(
      kRequestRandomRead, PointList(names, wordPoints, doubleWordPoints),
      [&](auto& response) { response.Words(words, static_cast<uint32_t>(wordPoints) + doubleWordPoints); });
}

template <typename Codec>
uint32_t MonitorRegist(const Codec& codec, const CString* names, uint16_t wordPoints,
                       uint16_t doubleWordPoints) {
  return codec.Exchange(kRequestMonitorRegist, PointList(names, wordPoints, doubleWordPoints));
}

template <typename Codec>
uint32_t MonitorRead(const Codec& codec, uint16_t points, uint16_t* raw) {
  return codec.Exchange(
      kRequestMonitorRead, [](auto&) {}, [&](auto& response) { response.Words(raw, points); });
}

// Only the word points carry values; the double-word count is sent as given.
template <typename Codec>
uint32_t RandomWriteWord(const Codec& codec, const CString* names, uint16_t wordPoints,
                         uint16_t doubleWordPoints, const uint16_t* values) {
  return codec.Exchange(kRequestRandomWriteWord, [&](auto& request) {
    request.Count(wordPoints, 1);
    request.Count(doubleWordPoints, 1);
    request.DevicePoints(names, values, wordPoints, 2);
  });
}

// Each value's low byte goes out: 1 sets, 0 resets.
template <typename Codec>
uint32_t RandomWriteBit(const Codec& codec, const CString* names, uint16_t points, const uint16_t* values) {
  return codec.Exchange(kRequestRandomWriteBit, [&](auto& request) {
    request.Count(points, 1);
    request.DevicePoints(names, values, points, 1);
  });
}

}  // namespace lx36

#endif
