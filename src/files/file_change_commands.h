// The commands that change a file's directory entry, delete a file or arrange a drive, written
// once over the codec (frame/codec.h). After the drive block:
//
//   1204/0000  file number (2), name field (12), change pattern (2), time word (2), date word (2)
//   1204/0001  file number (2), name field (12), change pattern (2), new name (11), attribute (1),
//              size (4), 0 (2)
//   1204/0002  file number (2), name field (12), change pattern (2), new name (11), attribute (1),
//              time word (2), date word (2), size (4), 0 (2)
//   1205       file number (2), name field (12)
//   1207       nothing more
//
// No response data. Numbers are hexadecimal digits in ASCII and little-endian in binary; name
// fields and the attribute byte travel as they are in both.
#ifndef LX36_FILES_FILE_CHANGE_COMMANDS_H
#define LX36_FILES_FILE_CHANGE_COMMANDS_H

#include <cstdint>

#include "files/drive_block.h"
#include "files/file_names.h"
#include "frame/request_codes.h"

namespace lx36 {

// The file a change or deletion names: drive block, file number, its present name field.
template <typename Writer>
void FileNamed(Writer& request, const DriveKeywords& keywords, int32_t drive, uint16_t fileNo,
               const char* field) {
  DriveBlock(request, keywords, drive);
  request.U16(fileNo);
  request.Text(field, kFileNameField);
}

// The new name of a 1204/0001 or 0002 (its first 11 bytes) with the attribute in place of its
// attribute byte.
template <typename Writer>
void NewNameWithAttribute(Writer& request, const char* newName, uint8_t attribute) {
  const char attributeByte = static_cast<char>(attribute);
  request.Text(newName, kFileAttributeAt);
  request.Text(&attributeByte, 1);
}

template <typename Codec>
uint32_t FileModifyTimeCommand(const Codec& codec, const DriveKeywords& keywords, int32_t drive,
                               uint16_t fileNo, const char* field, uint16_t pattern, uint16_t timeWord,
                               uint16_t dateWord) {
  return codec.Exchange(kRequestFileModifyTime, [&](auto& request) {
    FileNamed(request, keywords, drive, fileNo, field);
    request.U16(pattern);
    request.U16(timeWord);
    request.U16(dateWord);
  });
}

template <typename Codec>
uint32_t FileModifyCommand(const Codec& codec, const DriveKeywords& keywords, int32_t drive, uint16_t fileNo,
                           const char* field, uint8_t attribute, uint16_t pattern, const char* newName,
                           uint32_t size) {
  return codec.Exchange(kRequestFileModify, [&](auto& request) {
    FileNamed(request, keywords, drive, fileNo, field);
    request.U16(pattern);
    NewNameWithAttribute(request, newName, attribute);
    request.U32(size);
    request.U16(0);
  });
}

template <typename Codec>
uint32_t FileModifyAllCommand(const Codec& codec, const DriveKeywords& keywords, int32_t drive,
                              uint16_t fileNo, const char* field, uint8_t attribute, uint16_t pattern,
                              const char* newName, uint16_t timeWord, uint16_t dateWord, uint32_t size) {
  return codec.Exchange(kRequestFileModifyAll, [&](auto& request) {
    FileNamed(request, keywords, drive, fileNo, field);
    request.U16(pattern);
    NewNameWithAttribute(request, newName, attribute);
    request.U16(timeWord);
    request.U16(dateWord);
    request.U32(size);
    request.U16(0);
  });
}

template <typename Codec>
uint32_t FileDeleteCommand(const Codec& codec, const DriveKeywords& keywords, int32_t drive,
                           const char* field, uint16_t fileNo) {
  return codec.Exchange(kRequestFileDelete,
                        [&](auto& request) { FileNamed(request, keywords, drive, fileNo, field); });
}

template <typename Codec>
uint32_t DriveArrangeCommand(const Codec& codec, const DriveKeywords& keywords, int32_t drive) {
  return codec.Exchange(kRequestDriveArrange, [&](auto& request) { DriveBlock(request, keywords, drive); });
}

}  // namespace lx36

#endif
