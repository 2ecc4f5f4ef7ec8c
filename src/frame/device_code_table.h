#ifndef LX36_FRAME_DEVICE_CODE_TABLE_H
#define LX36_FRAME_DEVICE_CODE_TABLE_H

#include <cstdint>

#include "lx36ether/device_codes.h"

namespace lx36 {

// One device type of the binary device field: its two-character code text as the CPU-support
// module reports it, its binary code, and the radix its number text is written in.
struct DeviceCodeRow {
  char text[3];
  uint8_t code;
  uint8_t radix;
};

#define LX36_DEVICE_CODE_ONE(...) +1  // NOLINT(bugprone-macro-parentheses): one term of the sum below
constexpr int kDeviceCodeRows = 0 LX36_DEVICE_CODE_LIST(LX36_DEVICE_CODE_ONE);
#undef LX36_DEVICE_CODE_ONE

// The rows of the device-code list, in its order (searched from the first row).
extern const DeviceCodeRow DeviceCodeTable[kDeviceCodeRows];

// The first row whose code text is the first two characters of the zero-terminated text, or
// null (also for a text shorter than two characters).
const DeviceCodeRow* DeviceCodeFind(const char* text);

}  // namespace lx36

#endif
