// A copy inside the controller (1206): no file data passes through the host. The destination is
// prepared to the source's size and locked first, then the source is locked; on success the
// source is released first, after a failure the destination.
#include "files/file_steps.h"
#include "files/file_time.h"

namespace lx36 {
namespace {

// The destination after a failed copy: unlocked, then deleted when this call created it, or
// brought back to the size it had before the call.
void DestinationUndo(EtherUnitTelk& unit, const FileTarget& destination) {
  (void)FileUnlock(unit, destination);
  if (destination.createdHere) {
    (void)unit.CmdFileDelete(destination.drive, destination.field, destination.fileNo);
  } else {
    (void)unit.CmdFileModify1(destination.drive, destination.fileNo, destination.field, 0, kChangeSize,
                              destination.field, destination.size);
  }
}

}  // namespace

uint32_t EtherUnitTelk::FileCopy(int32_t srcDrive, const char* srcName, int32_t dstDrive, const char* dstName,
                                 int32_t type) {
  FileTarget source;
  FileTarget destination;
  uint32_t result = FileResolve(*this, srcDrive, srcName, type, &source);
  if (result == 0) result = FileResolve(*this, dstDrive, dstName, type, &destination);
  uint32_t chunk = 0;
  if (result == 0) result = FileChunkQuery(*this, LimitFileCopy, FileData::kCopy, &chunk);
  if (result == 0) result = FileSearch(*this, &source);
  if (result == 0) result = FilePrepareTarget(*this, &destination, source.size);
  if (result != 0) return result;
  result = FileLock(*this, source);
  if (result != 0) {
    // Not only unlocked: a destination created or resized for this copy is undone too.
    DestinationUndo(*this, destination);
    return result;
  }
  result =
      FileChunkLoop(*this, static_cast<int32_t>(source.size), 0, chunk,
                    [&](uint32_t offset, uint32_t /*position*/, uint16_t bytes) {
                      return CmdFileCopy(source.drive, source.fileNo, source.field, offset, destination.drive,
                                         destination.fileNo, destination.field, offset, bytes);
                    });
  if (result != 0) {
    DestinationUndo(*this, destination);
    (void)FileUnlock(*this, source);
    return result;
  }
  (void)FileUnlock(*this, source);
  (void)FileUnlock(*this, destination);
  return 0;
}

}  // namespace lx36
