// Reading the status record: the driver leaves a code word as it was passed when the
// controller's value maps to none, so the words go in holding a value no mapping yields.
#ifndef LX36HOST_STATUS_RECORD_H
#define LX36HOST_STATUS_RECORD_H

#include <cstdint>

namespace lx36host {

constexpr uint16_t kUnmappedCode = 0xFFFF;

// The status record's state code: what the controller's run state maps to.
inline const char* StateName(uint16_t code) {
  switch (code) {
    case 0:
      return "RUN";
    case 1:
      return "STOP";
    case 2:
      return "PAUSE";
    case kUnmappedCode:
      return "unknown";
    default:
      return "other";
  }
}

}  // namespace lx36host

#endif
