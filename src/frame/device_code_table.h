#ifndef LX36_FRAME_DEVICE_CODE_TABLE_H
#define LX36_FRAME_DEVICE_CODE_TABLE_H

#include <cstdint>

namespace lx36 {

// One device type of the binary device field: its two-character code text as the CPU-support
// module reports it, its binary code, and the radix its number text is written in.
struct DeviceCodeRow {
  char text[3];
  uint8_t code;
  uint8_t radix;
};

constexpr int kDeviceCodeRows = 40;

// Searched from the first row; a one-letter device has a row with a blank and one with "*".
extern const DeviceCodeRow DeviceCodeTable[kDeviceCodeRows];

// The first row whose code text is the first two characters of the zero-terminated text, or
// null (also for a text shorter than two characters).
const DeviceCodeRow* DeviceCodeFind(const char* text);

}  // namespace lx36

#endif
