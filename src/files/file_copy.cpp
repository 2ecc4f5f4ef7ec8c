#include "files/file_copy.h"

#include "files/file_steps.h"
#include "files/file_time.h"

namespace lx36 {
namespace {

// The destination after a failed copy: unlocked, then deleted when this call created it, or
// brought back to the size it had before the call.
void DestinationUndo(FileSlots& unit, const FileTarget& destination) {
  (void)FileUnlock(unit, destination);
  if (destination.createdHere) {
    (void)unit.CmdFileDelete(destination.drive, destination.field, destination.fileNo);
  } else {
    (void)unit.CmdFileModify1(destination.drive, destination.fileNo, destination.field, 0, kChangeSize,
                              destination.field, destination.size);
  }
}

}  // namespace

uint32_t FileCopyInside(FileSlots& unit, int32_t srcDrive, const char* srcName, int32_t dstDrive,
                        const char* dstName, int32_t type) {
  FileTarget source;
  FileTarget destination;
  uint32_t result = FileResolve(unit, srcDrive, srcName, type, &source);
  if (result == 0) result = FileResolve(unit, dstDrive, dstName, type, &destination);
  uint32_t chunk = 0;
  if (result == 0) result = FileChunkQuery(unit, LimitFileCopy, FileData::kCopy, &chunk);
  if (result == 0) result = FileSearch(unit, &source);
  if (result == 0) result = FilePrepareTarget(unit, &destination, source.size);
  if (result != 0) return result;
  result = FileLock(unit, source);
  if (result != 0) {
    // Not only unlocked: a destination created or resized for this copy is undone too.
    DestinationUndo(unit, destination);
    return result;
  }
  result = FileChunkLoop(unit.Link(), static_cast<int32_t>(source.size), 0, chunk,
                         [&](uint32_t offset, uint32_t /*position*/, uint16_t bytes) {
                           return unit.CmdFileCopy(source.drive, source.fileNo, source.field, offset,
                                                   destination.drive, destination.fileNo, destination.field,
                                                   offset, bytes);
                         });
  if (result != 0) {
    DestinationUndo(unit, destination);
    (void)FileUnlock(unit, source);
    return result;
  }
  (void)FileUnlock(unit, source);
  (void)FileUnlock(unit, destination);
  return 0;
}

}  // namespace lx36
