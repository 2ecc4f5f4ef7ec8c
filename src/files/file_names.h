// Facts of the controller's file names and file type codes, shared by every file operation.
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

// File type codes with a meaning of their own; the others map to an extension (see
// FileTypeNameMake).
constexpr uint16_t kFileTypeProgram = 1;       // "TPG"
constexpr uint16_t kFileTypeParameter = 2;     // "TPA"
constexpr uint16_t kFileTypeComment = 3;       // "TCD"
constexpr uint16_t kFileTypeInitial = 5;       // "TDI"
constexpr uint16_t kFileTypeFaultHistory = 9;  // "TFD"
constexpr uint16_t kFileTypeAnyName = 10;      // the name as given, with its own extension

// Drives 0 to 4.
constexpr int32_t kDriveCount = 5;
inline bool DriveValid(int32_t drive) { return drive >= 0 && drive < kDriveCount; }

}  // namespace lx36

#endif
