// A whole-file write that a cut transfer cannot leave half new, half old. The protocol has no
// transactional write, so the bytes go to a temporary file of the same drive first:
//   1. a temporary name ("LX36hhhh.TMP") that a search shows absent;
//   2. FileWrite to it: the creation makes it, the bytes go in, it is stamped;
//   3. the old file deleted (the controller renames over no existing name), then the temporary
//      renamed to the target's name: 1204/0001 with the name change, under a lock.
// A failure before step 3 deletes the temporary file; a failure in step 3 leaves the new
// contents whole under the temporary name, which the caller is given to name.
#ifndef LX36CLIENT_SAFE_FILE_WRITE_H
#define LX36CLIENT_SAFE_FILE_WRITE_H

#include <chrono>
#include <cstdint>
#include <cstdio>

#include "lx36client/lx36client.h"
#include "lx36ether/lx36ether.h"
#include "unit_slots.h"

namespace lx36client {

// 1204's change pattern bit for a new name.
constexpr uint16_t kChangeName = 0x0001;
constexpr uint32_t kEndFileMissing = 0x4022;
// Room for "LX36hhhh.TMP" and its terminator.
constexpr size_t kTemporaryNameRoom = 13;
constexpr int kTemporaryNameTries = 16;

inline bool IsFileMissing(uint32_t rc) { return (rc & 0x0080FFFFu) == kEndFileMissing; }

// Renames the file of name `from` to the name field `toField` under a lock; the unlock goes
// under the name the file then has (a change whose answer was lost may have renamed it).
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
  if (rc == 0) return lock(unit, 0, drive, toField, fileNo);
  if (lock(unit, 0, drive, fromField, fileNo) != 0) (void)lock(unit, 0, drive, toField, fileNo);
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
  rc = api.FileRead(unit, drive, name, FileTypeAsNamed, &found, nullptr);
  if (rc != 0 && !IsFileMissing(rc)) return dropTemporary(rc);
  if (rc == 0) {
    rc = api.FileDelete(unit, drive, name, FileTypeAsNamed);
    if (rc != 0) {
      // A deletion whose answer was lost may have been carried out: look before choosing.
      const uint32_t now = api.FileRead(unit, drive, name, FileTypeAsNamed, &found, nullptr);
      if (now == 0) return dropTemporary(rc);
      if (!IsFileMissing(now)) {
        leaveTemporary();
        return rc;
      }
    }
  }
  char tempField[12];
  rc = format(unit, temp, nullptr, tempField);
  if (rc == 0) rc = RenameFile(unit, drive, tempField, targetField);
  if (rc != 0 && !IsFileMissing(api.FileRead(unit, drive, temp, FileTypeAsNamed, &found, nullptr))) {
    leaveTemporary();
  }
  return rc;
}

}  // namespace lx36client

#endif
