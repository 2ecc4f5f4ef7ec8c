// The per-drive keyword that every file request but the lock carries in its drive block: six
// decimal digit characters, left-aligned and '0' padded, and a use flag "01" (or "00" with six
// '0' when the drive has none). The unit only passes it on; the controller judges it.
#include <algorithm>
#include <cstring>

#include "files/file_names.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {
namespace {

constexpr int32_t kKeywordClear = 0;
constexpr int32_t kKeywordSet = 4;
constexpr size_t kKeywordDigits = sizeof EtherUnitTelk::driveKeyword[0];

bool KeywordValid(const char* keyword) {
  const size_t length = keyword == nullptr ? 0 : std::strlen(keyword);
  if (length < 1 || length > kKeywordDigits) return false;
  for (size_t i = 0; i < length; ++i) {
    if (keyword[i] < '0' || keyword[i] > '9') return false;
  }
  return true;
}

}  // namespace

uint32_t EtherUnitTelk::KeywordSetting(int32_t mode, int32_t drive, const char* keyword) {
  if (mode != kKeywordClear && mode != kKeywordSet) return ErrModeInvalid;
  if (!DriveValid(drive)) return ErrDriveInvalid;
  char* entry = driveKeyword[drive];
  char* use = driveKeywordUse[drive];
  if (mode == kKeywordSet) {
    if (!KeywordValid(keyword)) return ErrKeywordInvalid;
    std::memset(entry, '0', kKeywordDigits);
    std::copy_n(keyword, std::strlen(keyword), entry);
    std::copy_n("01", 2, use);
  } else {
    std::memset(entry, '0', kKeywordDigits);
    std::copy_n("00", 2, use);
  }
  Link().ProgressFinishWhenCounting();
  return 0;
}

}  // namespace lx36
