#include "files/file_steps.h"

#include "files/file_commands.h"
#include "files/file_time.h"
#include "frame/codec.h"
#include "frame/request_limit.h"
#include "platform/local_time.h"

namespace lx36 {
namespace {

constexpr int32_t kLockMode = 1;
constexpr int32_t kUnlockMode = 0;

// The file number of a creation whose whole answer, with end code 0, a cancel turned into
// ErrCanceled: the answer still lies in the frame buffer, in the unit's coding.
uint32_t CanceledCreationNumber(FileSlots& unit, uint16_t* fileNo) {
  return InUnitCoding(unit.Frame(),
                      [&](const auto& codec) { return codec.Decode(FileCreateAnswer(fileNo)); });
}

// Creation of a missing file, with the one arrangement the controller may ask for. Only a file
// this call is known to have made is deleted again: one whose creation answered whole with end
// code 0, which a cancel turned into ErrCanceled. A creation that was not sent, was refused, or
// whose answer was cut or lost ends the call with nothing more sent, since the name may by then
// belong to another host's file.
uint32_t FileCreate(FileSlots& unit, FileTarget* file, uint32_t size) {
  uint32_t result = unit.CmdFileCreate(file->drive, size, file->field, &file->fileNo);
  if (IsEndCode(result, EndDriveNeedsArrange)) {
    result = unit.CmdDriveArrange(file->drive);
    if (result == 0) result = unit.CmdFileCreate(file->drive, size, file->field, &file->fileNo);
  }
  if (result == ErrCanceled && CanceledCreationNumber(unit, &file->fileNo) == 0)
    (void)unit.CmdFileDelete(file->drive, file->field, file->fileNo);
  return result;
}

// The size change of a present, locked file, with the one arrangement the controller may ask for.
uint32_t FileResize(FileSlots& unit, const FileTarget& file, uint32_t size) {
  auto change = [&] {
    return unit.CmdFileModify1(file.drive, file.fileNo, file.field, 0, kChangeSize, file.field, size);
  };
  uint32_t result = change();
  if (IsEndCode(result, EndDriveNeedsArrange)) {
    result = unit.CmdDriveArrange(file.drive);
    if (result == 0) result = change();
  }
  return result;
}

}  // namespace

uint32_t FileResolve(FileSlots& unit, int32_t drive, const char* name, int32_t type, FileTarget* file,
                     uint32_t argumentCheck) {
  CString resolved;
  uint32_t result = unit.FileTypeNameMake(name, static_cast<uint16_t>(type), &resolved);
  if (result != 0) return result;
  if (!DriveValid(drive)) return ErrDriveInvalid;
  if (argumentCheck != 0) return argumentCheck;
  result = unit.FileNameFormat(resolved.c_str(), nullptr, file->field);
  if (result == 0) file->drive = drive;
  return result;
}

uint32_t FileChunkQuery(FileSlots& unit, int32_t limitNumber, FileData data, uint32_t* chunk) {
  // The builders themselves, described over a sizing codec, measure requests of n bytes.
  *chunk = RequestLimitThatFits(unit.Frame(), limitNumber, [&](const auto& codec, uint32_t n) {
    const auto bytes = static_cast<uint16_t>(n);
    switch (data) {
      case FileData::kRead:
        return FileReadCommand(codec, unit.Keywords(), 0, nullptr, 0, 0, bytes, nullptr);
      case FileData::kWrite:
        return FileWriteCommand(codec, unit.Keywords(), 0, nullptr, 0, 0, bytes, nullptr);
      case FileData::kCopy:
        break;
    }
    return FileCopyCommand(codec, unit.Keywords(), {0, 0, nullptr, 0}, {0, 0, nullptr, 0}, bytes);
  });
  return *chunk < 1 ? ErrSizeInvalid : 0;
}

uint32_t FileReadStart(FileSlots& unit, int32_t drive, const char* name, int32_t type, const void* buffer,
                       uint32_t argumentCheck, FileTarget* file, uint32_t* chunk) {
  uint32_t result = FileResolve(unit, drive, name, type, file, argumentCheck);
  if (result != 0) return result;
  result = FileChunkQuery(unit, LimitFileRead, FileData::kRead, chunk);
  if (result != 0 && buffer != nullptr) return result;
  return FileSearch(unit, file);
}

uint32_t FileSearch(FileSlots& unit, FileTarget* file) {
  return unit.CmdFileSearch(file->drive, file->field, &file->fileNo, &file->size);
}

uint32_t FileLock(FileSlots& unit, const FileTarget& file) {
  const uint32_t result = unit.CmdFileLock(kLockMode, file.drive, file.field, file.fileNo);
  if (result != 0 && !IsRefusal(result)) (void)FileUnlock(unit, file);
  return result;
}

uint32_t FileUnlock(FileSlots& unit, const FileTarget& file) {
  return unit.CmdFileLock(kUnlockMode, file.drive, file.field, file.fileNo);
}

uint32_t FileUnlockFinish(FileSlots& unit, const FileTarget& file, uint32_t result) {
  const uint32_t unlock = FileUnlock(unit, file);
  return result != 0 ? result : unlock;
}

uint32_t FileReadChunks(FileSlots& unit, const FileTarget& file, uint32_t offset, int32_t length,
                        uint32_t chunk, uint8_t* buffer, uint32_t* bytesRead) {
  return FileChunkLoop(
      unit.Link(), length, offset, chunk, [&](uint32_t at, uint32_t position, uint16_t bytes) {
        const uint32_t result =
            unit.CmdFileRead(file.drive, file.field, file.fileNo, at, bytes, buffer + position);
        if (result == 0 && bytesRead != nullptr) *bytesRead += bytes;
        return result;
      });
}

uint32_t FileReadLocked(FileSlots& unit, const FileTarget& file, uint32_t offset, int32_t length,
                        uint32_t chunk, uint8_t* buffer) {
  const uint32_t result = FileLock(unit, file);
  if (result != 0) return result;
  return FileUnlockFinish(unit, file, FileReadChunks(unit, file, offset, length, chunk, buffer));
}

uint32_t FileWriteStamped(FileSlots& unit, const FileTarget& file, uint32_t offset, int32_t length,
                          uint32_t chunk, const uint8_t* buffer) {
  const uint32_t result =
      FileChunkLoop(unit.Link(), length, offset, chunk, [&](uint32_t at, uint32_t position, uint16_t bytes) {
        return unit.CmdFileWrite(file.drive, file.field, file.fileNo, at, bytes, buffer + position);
      });
  return result != 0 ? result : FileStamp(unit, file);
}

uint32_t FileWriteLocked(FileSlots& unit, const FileTarget& file, uint32_t offset, int32_t length,
                         uint32_t chunk, const uint8_t* buffer) {
  const uint32_t result = FileLock(unit, file);
  if (result != 0) return result;
  return FileUnlockFinish(unit, file, FileWriteStamped(unit, file, offset, length, chunk, buffer));
}

uint32_t FileStamp(FileSlots& unit, const FileTarget& file) {
  const LocalTime now = LocalTimeNow();
  return unit.CmdFileModify0(file.drive, file.fileNo, file.field, kChangeTimeDate,
                             FileTimeWord(now.hour, now.minute, now.second),
                             FileDateWord(now.year, now.month, now.day));
}

uint32_t FilePrepareTarget(FileSlots& unit, FileTarget* file, uint32_t size) {
  uint32_t result = FileSearch(unit, file);
  if (IsEndCode(result, EndFileNotFound)) {
    result = FileCreate(unit, file, size);
    if (result != 0) return result;
    file->createdHere = true;
    result = FileLock(unit, *file);
    // The file is this call's own: a lock refused leaves nothing for the caller to use.
    if (result != 0) (void)unit.CmdFileDelete(file->drive, file->field, file->fileNo);
    return result;
  }
  if (result != 0) return result;
  result = FileLock(unit, *file);
  if (result != 0 || file->size == size) return result;
  result = FileResize(unit, *file, size);
  if (result != 0) (void)FileUnlock(unit, *file);
  return result;
}

void FileUndoWrite(FileSlots& unit, const FileTarget& file) {
  (void)FileUnlock(unit, file);
  if (file.createdHere) (void)unit.CmdFileDelete(file.drive, file.field, file.fileNo);
}

}  // namespace lx36
