// Facts of the controller's file names, shared by every file operation. The file type codes
// are the public LX36_FILE_TYPE_LIST.
#ifndef LX36_FILES_FILE_NAMES_H
#define LX36_FILES_FILE_NAMES_H

#include <cstddef>
#include <cstdint>

#include "lx36ether/cstring.h"

namespace lx36 {

// The name field: name part (8), extension (3), attribute byte (1).
constexpr size_t kFileNamePart = 8;
constexpr size_t kFileExtension = 3;
constexpr size_t kFileNameField = 12;
constexpr size_t kFileAttributeAt = 11;

// Drives 0 to 4.
constexpr int32_t kDriveCount = 5;
inline bool DriveValid(int32_t drive) { return drive >= 0 && drive < kDriveCount; }

// The extension the controller gives files of type typeCode ("TPG" for FileTypeProgram); null
// for FileTypeAsNamed and for a code that names no file kind.
const char* FileTypeExtension(uint16_t typeCode);

// FileNameFormat: the 12-byte name field of name (its text before the first '.', upper case,
// blank padded) and extension, or the extension name itself carries after its '.' when extension
// is null. ErrFileNameInvalid, field untouched, for a name part of 0 or more than 8 characters
// or an extension of more than 3.
uint32_t FileNameFieldFormat(const char* name, const char* extension, char* field);

// FileTypeNameMake: name with the extension of file type typeCode in place of its own; the name
// as it is for FileTypeAsNamed. ErrFileTypeInvalid for a code that names no file kind,
// ErrNoMemory when the name cannot be held.
uint32_t FileTypedNameMake(const char* name, uint16_t typeCode, CString* result);

// FileNameJoin: the name part of name, '.', and the whole extension, terminated, into result
// (which holds them). Always 0.
uint32_t FileNameWithExtension(const char* name, const char* extension, char* result);

}  // namespace lx36

#endif
