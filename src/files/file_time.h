// The change patterns of command 1204. Its time and date words are the public FileTimeWord and
// FileDateWord.
#ifndef LX36_FILES_FILE_TIME_H
#define LX36_FILES_FILE_TIME_H

#include <cstdint>

namespace lx36 {

// Change patterns of 1204: which items the controller is to change.
constexpr uint16_t kChangeAttribute = 0x0002;
constexpr uint16_t kChangeTimeDate = 0x000C;
constexpr uint16_t kChangeSize = 0x0020;
constexpr uint16_t kChangeAll = 0x002E;

}  // namespace lx36

#endif
