// File names as the controller keeps them. The 12-byte name field of every file request:
//   bytes 0-7 name part, 8-10 extension (both upper case, blank padded), 11 attribute byte.
// There is no '.' in the field and no terminator. A file type code maps to the extension the
// controller gives files of that kind; code 10 keeps the name as the caller wrote it.
#include <algorithm>
#include <cstring>

#include "files/file_names.h"
#include "lx36ether/lx36ether.h"
#include "platform/upper_case.h"

namespace lx36 {

const char* FileTypeExtension(uint16_t typeCode) {
#define LX36_TYPE_EXTENSION(name, code, extension, meaning) \
  if (typeCode == (code) && (extension)[0] != '\0') return extension;
  LX36_FILE_TYPE_LIST(LX36_TYPE_EXTENSION)
#undef LX36_TYPE_EXTENSION
  return nullptr;
}

namespace {

// Length of the name part: the text before the first '.', or the whole text.
size_t NamePartLength(const char* name) { return std::strcspn(name, "."); }

}  // namespace

uint32_t FileNameFieldFormat(const char* name, const char* extension, char* field) {
  if (name == nullptr) name = "";
  const size_t namePart = NamePartLength(name);
  const char* ext = extension;
  if (ext == nullptr) ext = name[namePart] == '.' ? name + namePart + 1 : "";
  const size_t extLength = std::strlen(ext);
  // Which check comes first decides which code a caller sees when both parts are wrong.
  const bool namePartBad = namePart < 1 || namePart > kFileNamePart;
  const bool extBad = extLength > kFileExtension;
  if (extension != nullptr ? namePartBad || extBad : extBad || namePartBad) return ErrFileNameInvalid;
  std::memset(field, ' ', kFileNameField);
  std::copy_n(ext, extLength, field + kFileNamePart);
  std::copy_n(name, namePart, field);
  for (size_t i = 0; i < kFileNamePart + kFileExtension; ++i) field[i] = UpperCase(field[i]);
  return 0;
}

uint32_t FileTypedNameMake(const char* name, uint16_t typeCode, CString* result) {
  if (name == nullptr) name = "";
  if (typeCode == FileTypeAsNamed) return result->Assign(name) ? 0 : ErrNoMemory;
  const char* extension = FileTypeExtension(typeCode);
  if (extension == nullptr) return ErrFileTypeInvalid;
  CString made(name, static_cast<int>(NamePartLength(name)));
  if (made.NoMemory() || !made.Append('.') || !made.Append(extension)) return ErrNoMemory;
  return result->Assign(made.c_str()) ? 0 : ErrNoMemory;
}

uint32_t FileNameWithExtension(const char* name, const char* extension, char* result) {
  if (name == nullptr) name = "";
  if (extension == nullptr) extension = "";
  const size_t namePart = NamePartLength(name);
  std::copy_n(name, namePart, result);
  result[namePart] = '.';
  std::copy_n(extension, std::strlen(extension) + 1, result + namePart + 1);
  return 0;
}

}  // namespace lx36
