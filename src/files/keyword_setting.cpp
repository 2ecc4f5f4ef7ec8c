// The unit only passes the keyword on; the controller judges it.
#include "files/keyword_setting.h"

#include <algorithm>
#include <cstring>

#include "files/file_names.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {
namespace {

bool KeywordValid(const char* keyword) {
  const size_t length = keyword == nullptr ? 0 : std::strlen(keyword);
  if (length < 1 || length > kKeywordDigits) return false;
  for (size_t i = 0; i < length; ++i) {
    if (keyword[i] < '0' || keyword[i] > '9') return false;
  }
  return true;
}

}  // namespace

uint32_t DriveKeywordChange(DriveKeywords& keywords, UnitLink& link, int32_t mode, int32_t drive,
                            const char* keyword) {
  if (mode != KeywordClear && mode != KeywordSet) return ErrModeInvalid;
  if (!DriveValid(drive)) return ErrDriveInvalid;
  char* entry = keywords.keyword[drive];
  char* use = keywords.use[drive];
  if (mode == KeywordSet) {
    if (!KeywordValid(keyword)) return ErrKeywordInvalid;
    std::memset(entry, '0', kKeywordDigits);
    std::copy_n(keyword, std::strlen(keyword), entry);
    std::copy_n("01", kKeywordUseFlag, use);
  } else {
    std::memset(entry, '0', kKeywordDigits);
    std::copy_n("00", kKeywordUseFlag, use);
  }
  link.ProgressFinishWhenCounting();
  return 0;
}

}  // namespace lx36
