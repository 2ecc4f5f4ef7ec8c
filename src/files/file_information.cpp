#include "files/file_information.h"

#include "files/file_names.h"
#include "files/file_steps.h"
#include "files/file_time.h"

namespace lx36 {
namespace {

// The new name field of a change that keeps the name: blanks.
constexpr char kKeepName[kFileNameField] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

// Search, lock, one change, unlock. A failed change is returned after the unlock; otherwise the
// unlock's code.
template <typename Change>
uint32_t ChangeLocked(FileSlots& unit, FileTarget* file, Change change) {
  uint32_t result = FileSearch(unit, file);
  if (result == 0) result = FileLock(unit, *file);
  if (result != 0) return result;
  const uint32_t changed = change(*file);
  result = FileUnlockFinish(unit, *file, changed);
  if (changed == 0) unit.Link().ProgressFinishWhenCounting();
  return result;
}

}  // namespace

uint32_t FileEntryChange(FileSlots& unit, int32_t drive, const char* name, int32_t type, uint32_t timeWord,
                         uint32_t dateWord, uint32_t attribute, int32_t size) {
  FileTarget file;
  const uint32_t result = FileResolve(unit, drive, name, type, &file, size < 1 ? ErrSizeInvalid : 0);
  if (result != 0) return result;
  return ChangeLocked(unit, &file, [&](const FileTarget& f) {
    return unit.CmdFileModify2(f.drive, f.fileNo, f.field, static_cast<uint8_t>(attribute), kChangeAll,
                               kKeepName, static_cast<uint16_t>(timeWord), static_cast<uint16_t>(dateWord),
                               static_cast<uint32_t>(size));
  });
}

uint32_t FileAttributeChange(FileSlots& unit, int32_t drive, const char* name, int32_t type,
                             uint32_t attribute) {
  FileTarget file;
  const uint32_t result = FileResolve(unit, drive, name, type, &file);
  if (result != 0) return result;
  return ChangeLocked(unit, &file, [&](const FileTarget& f) {
    return unit.CmdFileModify1(f.drive, f.fileNo, f.field, static_cast<uint8_t>(attribute), kChangeAttribute,
                               kKeepName, 0);
  });
}

uint32_t FileSizeChange(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t size) {
  FileTarget file;
  const uint32_t result = FileResolve(unit, drive, name, type, &file, size < 1 ? ErrSizeInvalid : 0);
  if (result != 0) return result;
  return ChangeLocked(unit, &file, [&](const FileTarget& f) {
    return unit.CmdFileModify1(f.drive, f.fileNo, f.field, 0, kChangeSize, kKeepName,
                               static_cast<uint32_t>(size));
  });
}

uint32_t FileTimeChange(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t year,
                        int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
  FileTarget file;
  const uint32_t result = FileResolve(unit, drive, name, type, &file);
  if (result != 0) return result;
  // The second is taken modulo 256 before it is halved; the other values are only masked.
  const uint16_t timeWord = FileTimeWord(hour, minute, second & 0xFF);
  const uint16_t dateWord = FileDateWord(year, month, day);
  return ChangeLocked(unit, &file, [&](const FileTarget& f) {
    return unit.CmdFileModify0(f.drive, f.fileNo, f.field, kChangeTimeDate, timeWord, dateWord);
  });
}

uint32_t FileRemove(FileSlots& unit, int32_t drive, const char* name, int32_t type) {
  FileTarget file;
  uint32_t result = FileResolve(unit, drive, name, type, &file);
  if (result == 0) result = FileSearch(unit, &file);
  if (result != 0) return result;
  result = unit.CmdFileDelete(file.drive, file.field, file.fileNo);
  unit.Link().ProgressFinishWhenCounting();
  return result;
}

}  // namespace lx36
