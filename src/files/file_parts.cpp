#include "files/file_parts.h"

#include "files/file_steps.h"

namespace lx36 {
namespace {

// Where the range [offset, offset + length) stands against a file of size bytes: 0 inside,
// ErrOffsetInvalid when it starts at or past the end, ErrSizeInvalid when it runs past the end.
uint32_t RangeCheck(int32_t offset, int32_t length, uint32_t size) {
  if (static_cast<uint32_t>(offset) >= size) return ErrOffsetInvalid;
  return static_cast<uint64_t>(offset) + static_cast<uint64_t>(length) > size ? ErrSizeInvalid : 0;
}

}  // namespace

uint32_t FileRangeFetch(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t offset,
                        int32_t length, int32_t* resultSize, void* buffer) {
  uint32_t argumentCheck = 0;
  if (length <= 0 && buffer != nullptr) {
    argumentCheck = ErrSizeInvalid;
  } else if (offset < 0) {
    argumentCheck = ErrOffsetInvalid;
  }
  FileTarget file;
  uint32_t chunk = 0;
  uint32_t result = FileReadStart(unit, drive, name, type, buffer, argumentCheck, &file, &chunk);
  if (result != 0) return result;
  if (static_cast<uint32_t>(offset) >= file.size) return ErrOffsetInvalid;
  const auto remaining = static_cast<int32_t>(file.size - static_cast<uint32_t>(offset));
  if (buffer == nullptr) {
    *resultSize = remaining;
    return 0;
  }
  if (RangeCheck(offset, length, file.size) != 0) {
    *resultSize = remaining;
    return ErrSizeInvalid;
  }
  result = FileLock(unit, file);
  if (result != 0) return result;
  result =
      FileReadChunks(unit, file, static_cast<uint32_t>(offset), length, chunk, static_cast<uint8_t*>(buffer));
  if (result == 0) *resultSize = length;
  return FileUnlockFinish(unit, file, result);
}

uint32_t FileRangeStore(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t offset,
                        int32_t length, const void* buffer) {
  FileTarget file;
  uint32_t result = FileResolve(unit, drive, name, type, &file);
  if (result == 0 && offset < 0) result = ErrOffsetInvalid;
  if (result == 0 && length <= 0) result = ErrSizeInvalid;
  // Divided by the read limit (12), not the write limit; each request is still sized as a write.
  uint32_t chunk = 0;
  if (result == 0) result = FileChunkQuery(unit, LimitFileRead, FileData::kWrite, &chunk);
  if (result == 0) result = FileSearch(unit, &file);
  if (result == 0) result = RangeCheck(offset, length, file.size);
  if (result != 0) return result;
  return FileWriteLocked(unit, file, static_cast<uint32_t>(offset), length, chunk,
                         static_cast<const uint8_t*>(buffer));
}

}  // namespace lx36
