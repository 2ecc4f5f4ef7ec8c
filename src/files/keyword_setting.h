// Setting and clearing a drive's keyword (files/drive_keywords.h).
#ifndef LX36_FILES_KEYWORD_SETTING_H
#define LX36_FILES_KEYWORD_SETTING_H

#include <cstdint>

#include "files/drive_keywords.h"
#include "frame/unit_link.h"

namespace lx36 {

// KeywordSetting: KeywordSet keeps drive's keyword (1 to 6 decimal digits), KeywordClear forgets
// it. ErrModeInvalid for another mode, ErrDriveInvalid outside drives 0 to 4, ErrKeywordInvalid
// for a keyword to set that is not 1 to 6 digits; keywords is then left as it was. Progress
// finishes on success. Nothing is sent: the drive blocks of later requests carry it.
uint32_t DriveKeywordChange(DriveKeywords& keywords, UnitLink& link, int32_t mode, int32_t drive,
                            const char* keyword);

}  // namespace lx36

#endif
