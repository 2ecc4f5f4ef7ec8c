#include "frame/device_code_table.h"

namespace lx36 {

// Searched from the first row, so the order is part of the table; a one-letter device keeps its
// blank and "*" rows on one line.
// clang-format off
const DeviceCodeRow DeviceCodeTable[kDeviceCodeRows] = {
    {"SM", 0x91, 10}, {"SD", 0xA9, 10},
    {"X ", 0x9C, 16}, {"X*", 0x9C, 16},
    {"Y ", 0x9D, 16}, {"Y*", 0x9D, 16},
    {"M ", 0x90, 10}, {"M*", 0x90, 10},
    {"L ", 0x92, 10}, {"L*", 0x92, 10},
    {"F ", 0x93, 10}, {"F*", 0x93, 10},
    {"V ", 0x94, 10}, {"V*", 0x94, 10},
    {"B ", 0xA0, 16}, {"B*", 0xA0, 16},
    {"D ", 0xA8, 10}, {"D*", 0xA8, 10},
    {"W ", 0xB4, 16}, {"W*", 0xB4, 16},
    {"TS", 0xC1, 10}, {"TC", 0xC0, 10}, {"TN", 0xC2, 10},
    {"SS", 0xC7, 10}, {"SC", 0xC6, 10}, {"SN", 0xC8, 10},
    {"CS", 0xC4, 10}, {"CC", 0xC3, 10}, {"CN", 0xC5, 10},
    {"SB", 0xA1, 16}, {"SW", 0xB5, 16},
    {"S ", 0x98, 10}, {"S*", 0x98, 10},
    {"DX", 0xA2, 16}, {"DY", 0xA3, 16},
    {"Z ", 0xCC, 10}, {"Z*", 0xCC, 10},
    {"R ", 0xAF, 10}, {"R*", 0xAF, 10},
    {"ZR", 0xB0, 16},
};
// clang-format on

const DeviceCodeRow* DeviceCodeFind(const char* text) {
  for (const DeviceCodeRow& row : DeviceCodeTable) {
    if (row.text[0] == text[0] && row.text[1] == text[1]) return &row;
  }
  return nullptr;
}

}  // namespace lx36
