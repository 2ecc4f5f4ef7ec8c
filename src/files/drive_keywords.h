// The per-drive keyword that every file request but the lock carries in its drive block: six
// decimal digit characters, left-aligned and '0' padded, and a use flag "01" (or "00" with six
// '0' when the drive has none). The unit keeps one set for its life; KeywordSetting changes it.
#ifndef LX36_FILES_DRIVE_KEYWORDS_H
#define LX36_FILES_DRIVE_KEYWORDS_H

#include <algorithm>
#include <cstddef>

#include "files/file_names.h"

namespace lx36 {

constexpr size_t kKeywordDigits = 6;
constexpr size_t kKeywordUseFlag = 2;

struct DriveKeywords {
  // File-access keyword per drive 0 to 4, six characters each, no terminator.
  char keyword[kDriveCount][kKeywordDigits];
  // Per drive "00" no keyword, "01" keyword in force.
  char use[kDriveCount][kKeywordUseFlag];

  DriveKeywords() {
    std::fill_n(&keyword[0][0], sizeof keyword, '0');
    std::fill_n(&use[0][0], sizeof use, '0');
  }
};

}  // namespace lx36

#endif
