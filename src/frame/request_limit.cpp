/*
 * Applies the frame room check to both lengths of an extent and keeps only whether it passed.
 */
#include "frame/request_limit.h"

#include "frame/frame_capacity.h"

namespace lx36 {

bool ExtentFits(const EtherUnitVora& unit, const FrameExtent& extent) {
  return unit.sendBuffer == nullptr || FrameRoomCheck(unit, extent.request, extent.response) == 0;
}

}  // namespace lx36
