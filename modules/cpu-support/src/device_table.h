// The devices the module names: the letters a name starts with, the code text reported for
// them, their kind and the radix of their numbers.
#ifndef LX36CPU_SRC_DEVICE_TABLE_H
#define LX36CPU_SRC_DEVICE_TABLE_H

#include <cstdint>

namespace lx36cpu {

struct DeviceRow {
  const char* letters;  // as written in a name, upper case
  const char* code;     // the two characters reported as device code text
  uint32_t kind;        // 1 bit, 2 word
  uint32_t radix;       // of the number written after the letters
};

// The row whose letters start text (upper case), preferring two letters over one; null if none.
// File registers (R, ZR, ER) are not in this table: they have a form of their own.
const DeviceRow* FindDeviceRow(const char* text);

}  // namespace lx36cpu

#endif
