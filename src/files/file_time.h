// The 16-bit file time and date words of command 1204 and of directory entries, in the FAT
// encoding. Each value is masked to its field before it is placed, so an out-of-range value
// never spills into a neighbour.
//   time: hour (15-11), minute (10-5), second / 2 (4-0)
//   date: year - 1980 (15-9), month (8-5), day (4-0)
#ifndef LX36_FILES_FILE_TIME_H
#define LX36_FILES_FILE_TIME_H

#include <cstdint>

namespace lx36 {

constexpr uint16_t FileTimeWord(int32_t hour, int32_t minute, int32_t second) {
  return static_cast<uint16_t>(((static_cast<uint32_t>(hour) & 0x1F) << 11) |
                               ((static_cast<uint32_t>(minute) & 0x3F) << 5) |
                               (static_cast<uint32_t>(second / 2) & 0x1F));
}

constexpr uint16_t FileDateWord(int32_t year, int32_t month, int32_t day) {
  return static_cast<uint16_t>((((static_cast<uint32_t>(year) - 1980u) & 0x7F) << 9) |
                               ((static_cast<uint32_t>(month) & 0x0F) << 5) |
                               (static_cast<uint32_t>(day) & 0x1F));
}

// Change patterns of 1204: which items the controller is to change.
constexpr uint16_t kChangeAttribute = 0x0002;
constexpr uint16_t kChangeTimeDate = 0x000C;
constexpr uint16_t kChangeSize = 0x0020;
constexpr uint16_t kChangeAll = 0x002E;

}  // namespace lx36

#endif
