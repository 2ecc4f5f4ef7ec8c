#include "files/file_transfer.h"

#include "files/file_steps.h"

namespace lx36 {
namespace {

constexpr int32_t kCommonHeaderBytes = 64;

// The opening of the writing operations: name resolution, then a size of at least 1 byte, then
// the write chunk.
uint32_t WriteStart(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t size,
                    FileTarget* file, uint32_t* chunk) {
  const uint32_t result = FileResolve(unit, drive, name, type, file);
  if (result != 0) return result;
  if (size <= 0) return ErrSizeInvalid;
  return FileChunkQuery(unit, LimitFileWrite, FileData::kWrite, chunk);
}

// The writing half of FileWrite and FileWriteCreate: the target brought to targetSize and locked,
// writeSize bytes written from offset 0, the stamp, the unlock.
uint32_t WriteWhole(FileSlots& unit, FileTarget& file, uint32_t targetSize, int32_t writeSize, uint32_t chunk,
                    const uint8_t* buffer) {
  uint32_t result = FilePrepareTarget(unit, &file, targetSize);
  if (result != 0) return result;
  result = FileWriteStamped(unit, file, 0, writeSize, chunk, buffer);
  if (result != 0) {
    FileUndoWrite(unit, file);
    return result;
  }
  return FileUnlock(unit, file);
}

}  // namespace

uint32_t FileFetch(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t* size,
                   void* buffer) {
  FileTarget file;
  uint32_t chunk = 0;
  const uint32_t result = FileReadStart(unit, drive, name, type, buffer, 0, &file, &chunk);
  if (result != 0) return result;
  *size = static_cast<int32_t>(file.size);
  if (buffer == nullptr) return 0;
  return FileReadLocked(unit, file, 0, *size, chunk, static_cast<uint8_t*>(buffer));
}

uint32_t FileStore(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t size,
                   const void* buffer) {
  FileTarget file;
  uint32_t chunk = 0;
  const uint32_t result = WriteStart(unit, drive, name, type, size, &file, &chunk);
  if (result != 0) return result;
  return WriteWhole(unit, file, static_cast<uint32_t>(size), size, chunk,
                    static_cast<const uint8_t*>(buffer));
}

uint32_t FileStoreSized(FileSlots& unit, int32_t drive, const char* name, int32_t createSize,
                        int32_t writeSize, const void* buffer) {
  FileTarget file;
  uint32_t chunk = 0;
  const uint32_t result = WriteStart(unit, drive, name, FileTypeProgram, writeSize, &file, &chunk);
  if (result != 0) return result;
  return WriteWhole(unit, file, static_cast<uint32_t>(createSize), writeSize, chunk,
                    static_cast<const uint8_t*>(buffer));
}

uint32_t CommonHeaderFetch(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t* size,
                           void* buffer) {
  FileTarget file;
  uint32_t chunk = 0;
  const uint32_t result = FileReadStart(unit, drive, name, type, buffer, 0, &file, &chunk);
  if (result != 0) return result;
  // The header is read whole whatever the file's size; a shorter file gets the controller's
  // refusal of the range.
  *size = kCommonHeaderBytes;
  if (buffer == nullptr) return 0;
  return FileReadLocked(unit, file, 0, kCommonHeaderBytes, chunk, static_cast<uint8_t*>(buffer));
}

uint32_t CommonHeaderStore(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t size,
                           const void* buffer) {
  FileTarget file;
  uint32_t chunk = 0;
  uint32_t result = WriteStart(unit, drive, name, type, size, &file, &chunk);
  if (result == 0) result = FileSearch(unit, &file);
  if (result != 0) return result;
  if (size > kCommonHeaderBytes) return ErrSizeInvalid;
  return FileWriteLocked(unit, file, 0, size, chunk, static_cast<const uint8_t*>(buffer));
}

}  // namespace lx36
