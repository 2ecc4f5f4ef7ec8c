// The drive block that opens every file request but the lock (twice in a copy): the drive's
// keyword and keyword-use flag as KeywordSetting left them, and the drive number. The codings
// place it (frame/coding.h): ASCII keyword (6), flag (2), drive (4 digits); binary flag (1),
// keyword as 3 packed digit pairs, last pair first, drive (LE16).
#ifndef LX36_FILES_DRIVE_BLOCK_H
#define LX36_FILES_DRIVE_BLOCK_H

#include <cstdint>

#include "files/drive_keywords.h"
#include "files/file_names.h"

namespace lx36 {

// Writes the drive block of drive with request (a field writer). A drive outside 0 to 4 has no
// keyword entry to read: it goes out with no keyword, and the controller judges the drive.
template <typename Writer>
void DriveBlock(Writer& request, const DriveKeywords& keywords, int32_t drive) {
  static constexpr char kNoKeyword[] = "000000";
  static constexpr char kNoKeywordUse[] = "00";
  const bool known = DriveValid(drive);
  request.Drive(known ? keywords.keyword[drive] : kNoKeyword, known ? keywords.use[drive] : kNoKeywordUse,
                static_cast<uint16_t>(drive));
}

}  // namespace lx36

#endif
