#include "device_table.h"

#include "lx36cpu/device_names.h"

namespace lx36cpu {
namespace {

// Two-letter rows come first so that "SM" is never read as "S" followed by "M".
constexpr DeviceRow kRows[] = {
    {"SM", "SM", kKindBit, 10},  {"SD", "SD", kKindWord, 10}, {"TS", "TS", kKindBit, 10},
    {"TC", "TC", kKindBit, 10},  {"TN", "TN", kKindWord, 10}, {"SS", "SS", kKindBit, 10},
    {"SC", "SC", kKindBit, 10},  {"SN", "SN", kKindWord, 10}, {"CS", "CS", kKindBit, 10},
    {"CC", "CC", kKindBit, 10},  {"CN", "CN", kKindWord, 10}, {"SB", "SB", kKindBit, 16},
    {"SW", "SW", kKindWord, 16}, {"DX", "DX", kKindBit, 16},  {"DY", "DY", kKindBit, 16},
    {"X", "X*", kKindBit, 16},   {"Y", "Y*", kKindBit, 16},   {"M", "M*", kKindBit, 10},
    {"L", "L*", kKindBit, 10},   {"F", "F*", kKindBit, 10},   {"V", "V*", kKindBit, 10},
    {"B", "B*", kKindBit, 16},   {"D", "D*", kKindWord, 10},  {"W", "W*", kKindWord, 16},
    {"S", "S*", kKindBit, 10},   {"Z", "Z*", kKindWord, 10},
};

}  // namespace

const DeviceRow* FindDeviceRow(const char* text) {
  // Letters are one or two characters: compared directly, the look-up costs a few compares a row.
  for (const DeviceRow& row : kRows) {
    if (text[0] != row.letters[0]) continue;
    if (row.letters[1] == '\0' || text[1] == row.letters[1]) return &row;
  }
  return nullptr;
}

}  // namespace lx36cpu
