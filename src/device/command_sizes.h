#ifndef LX36_DEVICE_FRAME_ROOM_H
#define LX36_DEVICE_FRAME_ROOM_H

#include <cstdint>

#include "frame/device_field.h"
#include "frame/frame_capacity.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {

// The size of one request and its response as a function of the points it carries, in one
// coding: fixed part plus bytes per point.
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
// command can carry in the unit's coding: its count field, the frame buffer for the request and
// the room offered for the response (the frame buffer only once the unit holds one). 0 when
// nothing fits (or the module reported 0); callers refuse that with ErrSizeInvalid before
// sending.
uint32_t RequestLimitThatFits(EtherUnitVora& unit, int32_t limitNumber, const CommandSize& command);

// The bytes a binary request with device fields reaches: the device field builder clears 8
// bytes from each field, so the last one may reach beyond the request's own length.
inline uint32_t BinaryExtent(uint32_t length, uint32_t fields, uint32_t firstField, uint32_t stride) {
  if (fields == 0) return length;
  const uint32_t cleared = firstField + stride * (fields - 1) + kBinDeviceFieldClears;
  return cleared > length ? cleared : length;
}

// DeviceFieldCheck of every point name of an ASCII request, before anything is built, so that no
// device address is cut to fit its field.
inline uint32_t DeviceFieldsCheck(const CString* names, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t result = DeviceFieldCheck(names[i]);
    if (result != 0) return result;
  }
  return 0;
}

// The sizes of the device commands.
extern const CommandSize kBatchReadWordSize;
extern const CommandSize kBatchWriteWordSize;
extern const CommandSize kRandomReadSize;
extern const CommandSize kRandomWriteBitSize;
extern const CommandSize kRandomWriteWordSize;
extern const CommandSize kMonitorSize;

}  // namespace lx36

#endif
