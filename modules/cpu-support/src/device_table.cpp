#include "device_table.h"

#include "lx36cpu/device_names.h"

namespace lx36cpu {
namespace {

// Two-letter rows come first so that "SM" is never read as "S" followed by "M".
constexpr DeviceRow kRows[] = {
    {"SM", "SM", DeviceKindBit, 10},  {"SD", "SD", DeviceKindWord, 10}, {"TS", "TS", DeviceKindBit, 10},
    {"TC", "TC", DeviceKindBit, 10},  {"TN", "TN", DeviceKindWord, 10}, {"SS", "SS", DeviceKindBit, 10},
    {"SC", "SC", DeviceKindBit, 10},  {"SN", "SN", DeviceKindWord, 10}, {"CS", "CS", DeviceKindBit, 10},
    {"CC", "CC", DeviceKindBit, 10},  {"CN", "CN", DeviceKindWord, 10}, {"SB", "SB", DeviceKindBit, 16},
    {"SW", "SW", DeviceKindWord, 16}, {"DX", "DX", DeviceKindBit, 16},  {"DY", "DY", DeviceKindBit, 16},
    {"X", "X*", DeviceKindBit, 16},   {"Y", "Y*", DeviceKindBit, 16},   {"M", "M*", DeviceKindBit, 10},
    {"L", "L*", DeviceKindBit, 10},   {"F", "F*", DeviceKindBit, 10},   {"V", "V*", DeviceKindBit, 10},
    {"B", "B*", DeviceKindBit, 16},   {"D", "D*", DeviceKindWord, 10},  {"W", "W*", DeviceKindWord, 16},
    {"S", "S*", DeviceKindBit, 10},   {"Z", "Z*", DeviceKindWord, 10},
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
