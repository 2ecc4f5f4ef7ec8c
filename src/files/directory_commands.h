// The directory commands, written once over the codec (frame/codec.h): 0201 lists FileEntry
// records, 0202 FileEntryLong records (with the 32 header bytes).
//
//   request:  drive block, first file number (2), entries asked for (2)
//   response: files on the drive (2), entries returned (2), then per entry: file number (2),
//             name field (12), time word (2), date word (2), size (4), 0202: header text (32)
//
// Numbers are hexadecimal digits in ASCII and little-endian in binary; the name field and the
// header text travel as they are. A response that returns more entries than were asked for is
// refused (ErrResponseShort), so no record is written past the room the caller offered for the
// entries it asked for; records are written only once the whole response has arrived.
#ifndef LX36_FILES_DIRECTORY_COMMANDS_H
#define LX36_FILES_DIRECTORY_COMMANDS_H

#include <cstdint>
#include <cstring>

#include "files/drive_block.h"
#include "files/file_names.h"
#include "frame/fields.h"
#include "frame/request_codes.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {

// The header text of a FileEntryLong.
constexpr uint32_t kFileHeaderText = 32;

// One entry as the response carries it.
struct DirectoryEntryFields {
  uint16_t fileNo = 0;
  char name[kFileNameField] = {};
  uint16_t timeWord = 0;
  uint16_t dateWord = 0;
  uint32_t size = 0;
  char header[kFileHeaderText] = {};
};

template <typename Reader>
void DirectoryEntry(Reader& response, bool withHeader, DirectoryEntryFields* entry) {
  entry->fileNo = response.U16();
  response.Text(entry->name, kFileNameField);
  entry->timeWord = response.U16();
  entry->dateWord = response.U16();
  entry->size = response.U32();
  if (withHeader) response.Text(entry->header, kFileHeaderText);
}

template <typename Writer>
void DirectoryRequest(Writer& request, const DriveKeywords& keywords, int32_t drive, uint16_t firstFileNo,
                      uint16_t count) {
  DriveBlock(request, keywords, drive);
  request.U16(firstFileNo);
  request.U16(count);
}

// withHeader: 0202 into FileEntryLong records (54 bytes apart), otherwise 0201 into FileEntry
// records (24 bytes apart, their last 2 bytes left as they were).
template <typename Codec>
uint32_t FileDirectoryCommand(const Codec& codec, const DriveKeywords& keywords, bool withHeader,
                              int32_t drive, uint16_t firstFileNo, uint16_t count, uint32_t* fileCount,
                              int32_t* entries, uint8_t* records) {
  const size_t stride = withHeader ? sizeof(FileEntryLong) : sizeof(FileEntry);
  return codec.Exchange(
      withHeader ? kRequestFileDirReadHeader : kRequestFileDirRead,
      [&](auto& request) { DirectoryRequest(request, keywords, drive, firstFileNo, count); },
      [&](auto& response) {
        const uint16_t files = response.U16();
        const uint16_t returned = response.U16();
        if (returned > count) {
          response.Reject();
          return;
        }
        for (uint16_t i = 0; i < returned; ++i) {
          DirectoryEntryFields entry;
          DirectoryEntry(response, withHeader, &entry);
          if (!response.storing()) continue;
          // Records lie packed in the caller's memory: placed byte by byte, little-endian.
          uint8_t* record = records + i * stride;
          PutLE16(record, entry.fileNo);
          std::memcpy(record + 2, entry.name, kFileNameField);
          PutLE16(record + 14, entry.timeWord);
          PutLE16(record + 16, entry.dateWord);
          PutLE32(record + 18, entry.size);
          if (withHeader) std::memcpy(record + 22, entry.header, kFileHeaderText);
        }
        if (response.storing()) {
          *fileCount = files;
          *entries = returned;
        }
      });
}

// The longest exchange of a directory request for count entries, for sizing the directory chunk
// (frame/request_limit.h): a response that returns every entry asked for.
template <typename Codec>
void FileDirectoryExtent(const Codec& codec, const DriveKeywords& keywords, bool withHeader, uint16_t count) {
  (void)codec.Exchange(
      withHeader ? kRequestFileDirReadHeader : kRequestFileDirRead,
      [&](auto& request) { DirectoryRequest(request, keywords, 0, 1, count); },
      [&](auto& response) {
        response.U16();
        response.U16();
        DirectoryEntryFields entry;
        for (uint16_t i = 0; i < count; ++i) DirectoryEntry(response, withHeader, &entry);
      });
}

}  // namespace lx36

#endif
