#include "device/frame_room.h"

namespace lx36 {
namespace {

uint32_t PointsWithin(uint32_t room, uint32_t fixed, uint32_t perPoint) {
  if (room < fixed) return 0;
  return perPoint == 0 ? UINT32_MAX : (room - fixed) / perPoint;
}

uint32_t Smallest(uint32_t a, uint32_t b) { return a < b ? a : b; }

}  // namespace

uint32_t RequestLimitThatFits(EtherUnitVora& unit, int32_t limitNumber, const CommandSize& command) {
  const uint32_t reported = unit.RequestLimit(limitNumber);
  uint32_t limit = Smallest(reported, command.countFieldMax);
  // Without a frame buffer there is no frame to fit; the first builder reports ErrNotOpen.
  if (unit.sendBuffer == nullptr) return limit;
  const FrameSize& size = unit.BinaryCoding() ? command.binary : command.ascii;
  const uint32_t responseRoom = static_cast<uint32_t>(ReceiveRoom(unit, kExchangeReceiveRoom));
  limit = Smallest(limit, PointsWithin(unit.bufferSize, size.requestFixed, size.requestPerPoint));
  return Smallest(limit, PointsWithin(responseRoom, size.responseFixed, size.responsePerPoint));
}

// ASCII: 30-character header, response head of 22 characters with the end code. Binary: 15-byte
// header, 11-byte response head; a request reaches to the end of its last device field's 8
// cleared bytes when that lies beyond its data.
const CommandSize kBatchReadWordSize{{42, 0, 22, 4}, {23, 0, 11, 2}, 0xFFFF};
const CommandSize kBatchWriteWordSize{{42, 4, 22, 0}, {21, 2, 11, 0}, 0xFFFF};
const CommandSize kRandomReadSize{{34, 8, 22, 4}, {21, 4, 11, 2}, 0xFF};
const CommandSize kRandomWriteBitSize{{32, 10, 22, 0}, {19, 5, 11, 0}, 0xFF};
const CommandSize kRandomWriteWordSize{{34, 12, 22, 0}, {19, 6, 11, 0}, 0xFF};
// Registration (0801) and read (0802) of the same entries.
const CommandSize kMonitorSize{{34, 8, 22, 4}, {21, 4, 11, 2}, 0xFF};

}  // namespace lx36
