// The file commands of this area, each written once over the codec (frame/codec.h); the ASCII
// and binary slots forward to them (files/file_commands.cpp). After the drive block:
//
//   0808 lock      (no drive block) 0 (2), drive (2), file number (2), name field (12);
//                  subcommand 0001 locks, 0000 unlocks                 response: nothing
//   0203 search    name field (12)                                     response: file number (2), size (4)
//   1202 create    0 (2), 0 (2), name field with a blank attribute (12), size (4), 0 (2)
//                                                                      response: file number (2)
//   0206 read      file number (2), name field (12), offset (4), bytes (2)   response: the bytes
//   1203 write     file number (2), name field (12), offset (4), bytes (2), the bytes
//   1206 copy      source: file number (2), name field (12), offset (4); bytes (2); 1 (2);
//                  destination: drive block, file number (2), name field (12), offset (4)
//
// Numbers are hexadecimal digits in ASCII and little-endian in binary; name fields and the
// attribute byte travel as they are in both. Outputs are written only when the controller
// accepted the request, its whole response arrived and no cancel turned it into ErrCanceled.
#ifndef LX36_FILES_FILE_COMMANDS_H
#define LX36_FILES_FILE_COMMANDS_H

#include <cstdint>

#include "files/drive_block.h"
#include "files/file_names.h"
#include "frame/request_codes.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {

// Mode 1 locks, mode 0 unlocks; any other mode is refused with ErrModeInvalid before anything is
// sent.
template <typename Codec>
uint32_t FileLockCommand(const Codec& codec, int32_t mode, int32_t drive, const char* field,
                         uint16_t fileNo) {
  if (mode != 0 && mode != 1) return ErrModeInvalid;
  return codec.Exchange(mode == 1 ? kRequestFileLock : kRequestFileUnlock, [&](auto& request) {
    request.U16(0);
    request.U16(static_cast<uint16_t>(drive));
    request.U16(fileNo);
    request.Text(field, kFileNameField);
  });
}

template <typename Codec>
uint32_t FileSearchCommand(const Codec& codec, const DriveKeywords& keywords, int32_t drive,
                           const char* field, uint16_t* fileNo, uint32_t* size) {
  return codec.Exchange(
      kRequestFileSearch,
      [&](auto& request) {
        DriveBlock(request, keywords, drive);
        request.Text(field, kFileNameField);
      },
      [&](auto& response) {
        response.U16(fileNo);
        response.U32(size);
      });
}

// The answer of a creation: the file number it made.
inline auto FileCreateAnswer(uint16_t* fileNo) {
  return [fileNo](auto& response) { response.U16(fileNo); };
}

// Writes a blank into the attribute byte of the caller's field, then sends the field.
template <typename Codec>
uint32_t FileCreateCommand(const Codec& codec, const DriveKeywords& keywords, int32_t drive, uint32_t size,
                           char* field, uint16_t* fileNo) {
  field[kFileAttributeAt] = ' ';
  return codec.Exchange(
      kRequestFileCreate,
      [&](auto& request) {
        DriveBlock(request, keywords, drive);
        request.U16(0);
        request.U16(0);
        request.Text(field, kFileNameField);
        request.U32(size);
        request.U16(0);
      },
      FileCreateAnswer(fileNo));
}

// The fields that name a file by number and name field in a data request, at offset.
template <typename Writer>
void FileAt(Writer& request, uint16_t fileNo, const char* field, uint32_t offset) {
  request.U16(fileNo);
  request.Text(field, kFileNameField);
  request.U32(offset);
}

template <typename Codec>
uint32_t FileReadCommand(const Codec& codec, const DriveKeywords& keywords, int32_t drive, const char* field,
                         uint16_t fileNo, uint32_t offset, uint16_t bytes, uint8_t* destination) {
  return codec.Exchange(
      kRequestFileRead,
      [&](auto& request) {
        DriveBlock(request, keywords, drive);
        FileAt(request, fileNo, field, offset);
        request.U16(bytes);
      },
      [&](auto& response) { response.Bytes(destination, bytes); });
}

template <typename Codec>
uint32_t FileWriteCommand(const Codec& codec, const DriveKeywords& keywords, int32_t drive, const char* field,
                          uint16_t fileNo, uint32_t offset, uint16_t bytes, const uint8_t* source) {
  return codec.Exchange(kRequestFileWrite, [&](auto& request) {
    DriveBlock(request, keywords, drive);
    FileAt(request, fileNo, field, offset);
    request.U16(bytes);
    request.Bytes(source, bytes);
  });
}

// One end of a copy: the file by drive, number and name field, and the offset in it.
struct FileCopyEnd {
  int32_t drive;
  uint16_t fileNo;
  const char* field;
  uint32_t offset;
};

template <typename Codec>
uint32_t FileCopyCommand(const Codec& codec, const DriveKeywords& keywords, const FileCopyEnd& source,
                         const FileCopyEnd& destination, uint16_t bytes) {
  return codec.Exchange(kRequestFileCopy, [&](auto& request) {
    DriveBlock(request, keywords, source.drive);
    FileAt(request, source.fileNo, source.field, source.offset);
    request.U16(bytes);
    request.U16(1);
    DriveBlock(request, keywords, destination.drive);
    FileAt(request, destination.fileNo, destination.field, destination.offset);
  });
}

}  // namespace lx36

#endif
