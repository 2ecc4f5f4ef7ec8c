// A whole-file write that a cut transfer cannot leave half new, half old. The protocol has no
// transactional write, so the bytes go to a temporary file of the same drive first:
//   1. a temporary name ("LX36hhhh.TMP") that a search shows absent;
//   2. FileWrite to it: the creation makes it, the bytes go in, it is stamped;
//   3. the temporary renamed to the target's name: 1204/0001 with the name change, under a lock;
//      where the controller refuses to rename over an existing name, the old file is deleted
//      just before the rename is sent again;
//   4. the rename checked: the target has the size written and the temporary name is gone.
// A failure before step 3 deletes the temporary file; a failure in steps 3 and 4 leaves the new
// contents whole under the temporary name, which the caller is given to name.
#ifndef LX36CLIENT_SAFE_FILE_WRITE_H
#define LX36CLIENT_SAFE_FILE_WRITE_H

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "lx36client/lx36client.h"
#include "lx36ether/end_codes.h"
#include "lx36ether/lx36ether.h"
#include "unit_slots.h"

namespace lx36client {

// 1204's change pattern bit for a new name.
constexpr uint16_t kChangeName = 0x0001;
// Room for "LX36hhhh.TMP" and its terminator.
constexpr size_t kTemporaryNameRoom = 13;
constexpr int kTemporaryNameTries = 16;

inline bool IsEndCode(uint32_t rc, uint16_t endCode) { return (rc & LX36_END_CODE_MASK) == endCode; }
inline bool IsFileMissing(uint32_t rc) { return IsEndCode(rc, EndFileNotFound); }

// Renames the file of name `from` to the name field `toField` under a lock; the unlock goes
// under the name the file then has (a change whose answer was lost may have renamed it, one
// answered 0 may not have).
inline uint32_t RenameFile(void* unit, int32_t drive, const char* fromField, const char* toField) {
  uint16_t fileNo = 0;
  uint32_t size = 0;
  uint32_t rc = UnitSlot<CmdFileSearchSlot>(unit, kSlotCmdFileSearch)(unit, drive, fromField, &fileNo, &size);
  if (rc != 0) return rc;
  const auto lock = UnitSlot<CmdFileLockSlot>(unit, kSlotCmdFileLock);
  rc = lock(unit, 1, drive, fromField, fileNo);
  if (rc != 0) {
    (void)lock(unit, 0, drive, fromField, fileNo);
    return rc;
  }
  rc = UnitSlot<CmdFileModify1Slot>(unit, kSlotCmdFileModify1)(unit, drive, fileNo, fromField, 0, kChangeName,
                                                               toField, 0);
  if (rc == 0) {
    rc = lock(unit, 0, drive, toField, fileNo);
    // Unlocked under the old name: the change was not made, which the caller's check reports.
    if (rc != 0 && lock(unit, 0, drive, fromField, fileNo) == 0) return 0;
    return rc;
  }
  const uint32_t unlocked = lock(unit, 0, drive, fromField, fileNo);
  // A refusal the caller acts on (an existing name) must not hide a lock that stays.
  if (unlocked != 0 && lock(unit, 0, drive, toField, fileNo) != 0 && IsEndCode(rc, EndFileExists))
    return unlocked;
  return rc;
}

// Writes size bytes to (drive, name) as above. temporary (kTemporaryNameRoom bytes, or null)
// receives the temporary file's name when a failure leaves it on the drive, an empty text
// otherwise. ClientNoTemporaryName when every name tried is taken. api holds the driver's
// FileRead, FileWrite and FileDelete (DriverApi does).
template <typename Api>
uint32_t SafeFileWrite(const Api& api, void* unit, int32_t drive, const char* name, const void* data,
                       int32_t size, char* temporary) {
  if (temporary != nullptr) temporary[0] = '\0';
  // The first request is an exported operation: a unit class without files refuses it before
  // any slot of the Telk classes is looked up.
  char temp[kTemporaryNameRoom] = {};
  int32_t found = 0;
  auto seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  uint32_t rc = 0;
  for (int i = 0; i < kTemporaryNameTries; ++i) {
    std::snprintf(temp, sizeof temp, "LX36%04X.TMP", static_cast<unsigned>((seed + 40503u * i) & 0xFFFFu));
    rc = api.FileRead(unit, drive, temp, FileTypeAsNamed, &found, nullptr);
    if (IsFileMissing(rc)) break;
    if (rc != 0) return rc;
    rc = ClientNoTemporaryName;
  }
  if (rc == ClientNoTemporaryName) return rc;
  const auto format = UnitSlot<FileNameFormatSlot>(unit, kSlotFileNameFormat);
  char targetField[12];
  rc = format(unit, name, nullptr, targetField);
  if (rc != 0) return rc;
  auto leaveTemporary = [&] {
    if (temporary != nullptr) std::snprintf(temporary, kTemporaryNameRoom, "%s", temp);
  };
  // Deletes the temporary file while the old one stands whole; names it when it stays.
  auto dropTemporary = [&](uint32_t failure) {
    const uint32_t deleted = api.FileDelete(unit, drive, temp, FileTypeAsNamed);
    if (deleted != 0 && !IsFileMissing(deleted)) leaveTemporary();
    return failure;
  };
  rc = api.FileWrite(unit, drive, temp, FileTypeAsNamed, size, data);
  if (rc != 0) return dropTemporary(rc);
  char tempField[12];
  rc = format(unit, temp, nullptr, tempField);
  if (rc != 0) return dropTemporary(rc);
  rc = RenameFile(unit, drive, tempField, targetField);
  if (IsEndCode(rc, EndFileExists)) {
    rc = api.FileDelete(unit, drive, name, FileTypeAsNamed);
    if (rc != 0) {
      // A deletion whose answer was lost may have been carried out: look before choosing.
      const uint32_t now = api.FileRead(unit, drive, name, FileTypeAsNamed, &found, nullptr);
      if (now == 0) return dropTemporary(rc);
      if (IsFileMissing(now)) rc = 0;
    }
    if (rc == 0) rc = RenameFile(unit, drive, tempField, targetField);
  }
  // A controller may answer 0 and keep the old name: only the drive shows the rename was done.
  if (rc == 0) {
    rc = api.FileRead(unit, drive, name, FileTypeAsNamed, &found, nullptr);
    if (IsFileMissing(rc) || (rc == 0 && found != size)) rc = ClientRenameNotDone;
  }
  const uint32_t tempLeft = api.FileRead(unit, drive, temp, FileTypeAsNamed, &found, nullptr);
  if (rc == 0 && !IsFileMissing(tempLeft))
    rc = tempLeft == 0 ? static_cast<uint32_t>(ClientRenameNotDone) : tempLeft;
  if (rc != 0 && !IsFileMissing(tempLeft)) leaveTemporary();
  return rc;
}

}  // namespace lx36client

#endif
