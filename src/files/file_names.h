// Facts of the controller's file names, shared by every file operation. The file type codes
// are the public LX36_FILE_TYPE_LIST.
#ifndef LX36_FILES_FILE_NAMES_H
#define LX36_FILES_FILE_NAMES_H

#include <cstddef>
#include <cstdint>

namespace lx36 {

// The name field: name part (8), extension (3), attribute byte (1).
constexpr size_t kFileNamePart = 8;
constexpr size_t kFileExtension = 3;
constexpr size_t kFileNameField = 12;
constexpr size_t kFileAttributeAt = 11;

// Drives 0 to 4.
constexpr int32_t kDriveCount = 5;
inline bool DriveValid(int32_t drive) { return drive >= 0 && drive < kDriveCount; }

}  // namespace lx36

#endif
