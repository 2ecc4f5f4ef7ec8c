#include "files/file_list.h"

#include <cstring>

#include "files/directory_commands.h"
#include "files/file_names.h"
#include "files/file_steps.h"
#include "frame/request_limit.h"
#include "platform/working_storage.h"

namespace lx36 {
namespace {

constexpr uint16_t kFirstFileNo = 1;
constexpr uint32_t kLastFileNo = 256;
constexpr size_t kEntryRecord = sizeof(FileEntry);
constexpr size_t kEntryLongRecord = sizeof(FileEntryLong);

// The directory chunk, clipped to what one response of that many entries carries; below 1 it is
// refused before any request, as a listing could neither ask for an entry nor plan its progress.
uint32_t DirectoryChunk(FileSlots& unit, bool withHeader, uint32_t* chunk) {
  *chunk = RequestLimitThatFits(unit.Frame(), LimitDirectoryEntries, [&](const auto& codec, uint32_t n) {
    FileDirectoryExtent(codec, unit.Keywords(), withHeader, static_cast<uint16_t>(n));
  });
  return *chunk < 1 ? ErrSizeInvalid : 0;
}

uint16_t FileNoOf(const uint8_t* record) {
  uint16_t fileNo = 0;
  std::memcpy(&fileNo, record, sizeof fileNo);
  return fileNo;
}

// Where the next piece starts: after the last entry received (16-bit), or nowhere once that
// would be past the last file number.
bool NextPiece(const uint8_t* lastRecord, uint16_t* next) {
  *next = static_cast<uint16_t>(FileNoOf(lastRecord) + 1);
  return *next <= kLastFileNo;
}

int32_t Smallest(int32_t a, int32_t b) { return a < b ? a : b; }

// Counting: the probe's total, read again in pieces into scratch room that holds one piece.
uint32_t CountFiles(FileSlots& unit, int32_t drive, uint32_t chunk, int32_t total, int32_t* count) {
  const int32_t room = Smallest(static_cast<int32_t>(chunk), total < 1 ? 1 : total);
  auto scratch = AllocateStorage<uint8_t>(int64_t{room} * static_cast<int64_t>(kEntryLongRecord));
  if (scratch == nullptr) return ErrNoMemory;
  *count = 0;
  uint16_t next = kFirstFileNo;
  while (*count < total) {
    // A total that grew between pieces never asks for more entries than the room holds.
    const int32_t asked = Smallest(room, total - *count);
    uint32_t fileCount = 0;
    int32_t entries = 0;
    const uint32_t result =
        unit.CmdFileDirRead(drive, next, static_cast<uint16_t>(asked), &fileCount, &entries, scratch.get());
    if (result != 0) return result;
    total = static_cast<int32_t>(fileCount);
    if (entries <= 0) break;
    *count += entries;
    const bool more = NextPiece(scratch.get() + (static_cast<size_t>(entries) - 1) * kEntryRecord, &next);
    if (entries < asked || !more) break;
  }
  return 0;
}

// Listing: at most capacity records, straight into the caller's buffer; *count tells how many
// are stored, after a failure too.
uint32_t ListFiles(FileSlots& unit, int32_t drive, uint32_t chunk, int32_t total, int32_t* count,
                   uint8_t* records) {
  if (*count < total) total = *count;
  const auto step = static_cast<int32_t>(chunk);
  if (total > 0) unit.Link().ProgressPlan(total / step + (total % step != 0 ? 1 : 0));
  *count = 0;
  uint16_t next = kFirstFileNo;
  while (*count < total) {
    const int32_t asked = Smallest(step, total - *count);
    uint8_t* at = records + static_cast<size_t>(*count) * kEntryLongRecord;
    uint32_t fileCount = 0;
    int32_t entries = 0;
    const uint32_t result =
        unit.CmdFileDirReadHeader(drive, next, static_cast<uint16_t>(asked), &fileCount, &entries, at);
    if (result != 0) return result;
    if (entries <= 0) break;
    *count += entries;
    const bool more = NextPiece(at + (static_cast<size_t>(entries) - 1) * kEntryLongRecord, &next);
    unit.Link().ProgressStep();
    if (entries < asked || !more) break;
    if (static_cast<int32_t>(fileCount) < total) total = static_cast<int32_t>(fileCount);
  }
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

}  // namespace

uint32_t FileListFetch(FileSlots& unit, int32_t drive, int32_t* count, void* fileEntryLongs) {
  if (!DriveValid(drive)) return ErrDriveInvalid;
  uint32_t chunk = 0;
  uint32_t result = DirectoryChunk(unit, fileEntryLongs != nullptr, &chunk);
  if (result != 0) return result;

  uint32_t total = 0;
  {
    auto probe = AllocateStorage<uint8_t>(kEntryLongRecord);
    if (probe == nullptr) return ErrNoMemory;
    int32_t entries = 0;
    result = unit.CmdFileDirRead(drive, kFirstFileNo, 1, &total, &entries, probe.get());
    if (result != 0) return result;
  }
  if (fileEntryLongs == nullptr) return CountFiles(unit, drive, chunk, static_cast<int32_t>(total), count);
  return ListFiles(unit, drive, chunk, static_cast<int32_t>(total), count,
                   static_cast<uint8_t*>(fileEntryLongs));
}

}  // namespace lx36
