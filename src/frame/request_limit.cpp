#include "frame/request_limit.h"

#include "frame/frame_capacity.h"

namespace lx36 {
namespace {

uint32_t PointsWithin(uint32_t room, uint32_t fixed, uint32_t perPoint) {
  if (room < fixed) return 0;
  return perPoint == 0 ? UINT32_MAX : (room - fixed) / perPoint;
}

uint32_t Smallest(uint32_t a, uint32_t b) { return a < b ? a : b; }

}  // namespace

bool ExtentFits(const EtherUnitVora& unit, const FrameExtent& extent) {
  return unit.sendBuffer == nullptr || FrameRoomCheck(unit, extent.request, extent.response) == 0;
}

uint32_t RequestLimitThatFits(EtherUnitVora& unit, int32_t limitNumber, const CommandSize& command) {
  const uint32_t reported = unit.RequestLimit(limitNumber);
  uint32_t limit = Smallest(reported, command.countFieldMax);
  // Without a frame buffer there is no frame to fit; the first builder reports ErrNotOpen.
  if (unit.sendBuffer == nullptr) return limit;
  const FrameSize& size = unit.BinaryCoding() ? command.binary : command.ascii;
  const uint32_t requestRoom = Smallest(unit.bufferSize, kLargestRequest);
  const auto responseRoom = static_cast<uint32_t>(ReceiveRoom(unit, kExchangeReceiveRoom));
  limit = Smallest(limit, PointsWithin(requestRoom, size.requestFixed, size.requestPerPoint));
  return Smallest(limit, PointsWithin(responseRoom, size.responseFixed, size.responsePerPoint));
}

}  // namespace lx36
