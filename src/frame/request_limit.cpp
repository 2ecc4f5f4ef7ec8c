#include "frame/request_limit.h"

#include "frame/frame_capacity.h"

namespace lx36 {

bool ExtentFits(const UnitLink& link, const FrameExtent& extent) {
  return link.Buffer() == nullptr || FrameRoomCheck(link, extent.request, extent.response) == 0;
}

}  // namespace lx36
