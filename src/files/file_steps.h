// The steps every file transfer is made of, each written once; the exported file operations are
// short compositions of them over the unit's own command slots, so the same sequence runs in
// ASCII on the ASCII classes and in binary on the binary classes.
//
// Rules they share:
// - A step returns the first non-zero code it meets; clean-up requests (unlock, deletion) are
//   sent whatever happened before them, and their own codes are not examined.
// - A request "failed with an unknown outcome" when its code is not a controller refusal (an end
//   code): a cancel, a short response, a port error. The controller may have carried it out, so
//   a lock that failed that way is undone as if it had succeeded. A file is deleted only when
//   this call is known to have created it (FilePrepareTarget): deleting by name what may be
//   another host's file would lose it.
#ifndef LX36_FILES_FILE_STEPS_H
#define LX36_FILES_FILE_STEPS_H

#include <cstdint>

#include "files/file_names.h"
#include "files/file_slots.h"
#include "frame/chunked_transfer.h"
#include "lx36ether/end_codes.h"

namespace lx36 {

// True when result is the controller's end code endCode (EndCodeBase + endCode); never true for
// the unit's own codes, whose bit 23 is set.
constexpr bool IsEndCode(uint32_t result, uint16_t endCode) {
  return (result & LX36_END_CODE_MASK) == endCode;
}
// True when result is any controller refusal: the request was not carried out.
constexpr bool IsRefusal(uint32_t result) { return (result & 0xFFFF0000u) == EndCodeBase; }

// One file as an operation addresses it. Filled by FileResolve, then by the search or the
// creation.
struct FileTarget {
  int32_t drive = 0;
  char field[kFileNameField] = {};
  uint16_t fileNo = 0;
  // The size the search reported: the file's size before this operation changed it.
  uint32_t size = 0;
  // Set when the file was missing and this operation created it.
  bool createdHere = false;
};

// Name resolution: FileTypeNameMake (name, low 16 bits of type), the drive check
// (ErrDriveInvalid outside 0 to 4), then argumentCheck (an operation's own refusal of its other
// arguments, which some operations place here), then FileNameFormat (the resolved name, no
// extension). The first non-zero code is returned; on 0 file holds the drive and the name field.
uint32_t FileResolve(FileSlots& unit, int32_t drive, const char* name, int32_t type, FileTarget* file,
                     uint32_t argumentCheck = 0);

// The data requests a transfer divides: 0206 reads, 1203 writes, 1206 copies.
enum class FileData { kRead, kWrite, kCopy };

// Bytes per data request: the CPU-support module's limit limitNumber, clipped to what one request
// of that kind and its response carry in the unit's coding and frame buffer. ErrSizeInvalid when
// that comes out below 1, so a transfer is refused before its first request; 0 and *chunk
// otherwise.
uint32_t FileChunkQuery(FileSlots& unit, int32_t limitNumber, FileData data, uint32_t* chunk);

// The opening of every reading operation: FileResolve (with argumentCheck), the read chunk
// (refused only when there is a buffer to fill: a size query moves no data), the search. The first
// failure is returned; on 0 file and *chunk are set.
uint32_t FileReadStart(FileSlots& unit, int32_t drive, const char* name, int32_t type, const void* buffer,
                       uint32_t argumentCheck, FileTarget* file, uint32_t* chunk);

// CmdFileSearch: on 0 file->fileNo and file->size hold the controller's answer.
uint32_t FileSearch(FileSlots& unit, FileTarget* file);

// Lock (CmdFileLock mode 1). A lock that failed with an unknown outcome is followed by an
// unlock, so that no lock is left held; the lock's code is returned.
uint32_t FileLock(FileSlots& unit, const FileTarget& file);
// Unlock (CmdFileLock mode 0); returns its code.
uint32_t FileUnlock(FileSlots& unit, const FileTarget& file);
// The end of every path that holds a lock of this call: the unlock is sent whatever result is;
// a failure (result not 0) is returned as it is, a success becomes the unlock's own code.
uint32_t FileUnlockFinish(FileSlots& unit, const FileTarget& file, uint32_t result);

// The chunk loop: length bytes from file offset `offset` in requests of at most chunk bytes,
// upward; send(fileOffset, bufferPosition, bytes) makes one data request. Plans progress (length
// / chunk, rounded up) when not planned yet and steps it after each successful request. length
// of 0 or less sends nothing and returns 0; the first failed request ends the loop with its code.
template <typename Send>
uint32_t FileChunkLoop(UnitLink& link, int32_t length, uint32_t offset, uint32_t chunk, Send send) {
  if (length <= 0) return 0;
  return RunChunks(link, length, chunk, ChunkOrder::kUpward, [&](const Chunk& c) {
    const auto position = static_cast<uint32_t>(c.index);
    return send(offset + position, position, static_cast<uint16_t>(c.count));
  });
}

// The reading steps on a file this call holds locked: the chunk loop of CmdFileRead over length
// bytes from offset into buffer; bytesRead, when given, counts the bytes of each read that
// succeeded. The first failure is returned; nothing is unlocked here.
uint32_t FileReadChunks(FileSlots& unit, const FileTarget& file, uint32_t offset, int32_t length,
                        uint32_t chunk, uint8_t* buffer, uint32_t* bytesRead = nullptr);

// Reading under a lock of this call: lock, the chunk loop of CmdFileRead over length bytes from
// offset into buffer, unlock. The unlock's code is the result when the reads succeeded; after a
// failed read the file is unlocked and the read's code returned.
uint32_t FileReadLocked(FileSlots& unit, const FileTarget& file, uint32_t offset, int32_t length,
                        uint32_t chunk, uint8_t* buffer);

// The writing steps on a file this call holds locked: the chunk loop of CmdFileWrite over length
// bytes at offset out of buffer, then the stamp. The first failure is returned; nothing is
// unlocked here.
uint32_t FileWriteStamped(FileSlots& unit, const FileTarget& file, uint32_t offset, int32_t length,
                          uint32_t chunk, const uint8_t* buffer);

// Writing over part of a present file under a lock of this call: lock, the chunk loop of
// CmdFileWrite over length bytes at offset out of buffer, the stamp, unlock. After a failed write
// or stamp the file is unlocked and that code returned.
uint32_t FileWriteLocked(FileSlots& unit, const FileTarget& file, uint32_t offset, int32_t length,
                         uint32_t chunk, const uint8_t* buffer);

// The stamp: CmdFileModify0 with change pattern 0x000C and the host's local time and date.
uint32_t FileStamp(FileSlots& unit, const FileTarget& file);

// Target preparation of a writing operation: afterwards the file exists, has size bytes and is
// locked by this operation.
// - Search. Missing (end code 0x4022): create it with size bytes (after an end code 0x4029,
//   arrange the drive and create once more), lock it, set createdHere. A failed lock of the new
//   file deletes it by the number its creation reported; so does a creation whose whole answer a
//   cancel turned into ErrCanceled. A creation that was not sent, was refused, or whose answer
//   was cut or lost (or whose arrangement failed) is returned with nothing more sent.
// - Present: lock it; when its size differs, change the size (after 0x4029, arrange and change
//   once more); a failed size change unlocks it.
// - Any other search failure is returned as it is.
// On failure no lock of this call is held and no file it is known to have created is left.
uint32_t FilePrepareTarget(FileSlots& unit, FileTarget* file, uint32_t size);

// Undo after a failed write: unlock, and delete the file when this operation created it.
void FileUndoWrite(FileSlots& unit, const FileTarget& file);

}  // namespace lx36

#endif
