// Whole files and the common header (the first 64 bytes of a file) between the host and a drive:
//   read:  search, lock, 0206 per chunk, unlock
//   write: search (create or resize when needed), lock, 1203 per chunk, stamp (1204/0000), unlock
// Each resolves the name by its type first; a null buffer asks only for the size.
#ifndef LX36_FILES_FILE_TRANSFER_H
#define LX36_FILES_FILE_TRANSFER_H

#include <cstdint>

#include "files/file_slots.h"

namespace lx36 {

// FileRead: the file's size into *size, then, with a buffer, its bytes (locked while read).
uint32_t FileFetch(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t* size,
                   void* buffer);

// FileWrite: size bytes (1 or more) from buffer as the whole file, created when missing and
// resized when its size differs; stamped with the host's time. After a failure a file this call
// created is deleted.
uint32_t FileStore(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t size,
                   const void* buffer);

// FileWriteCreate: as FileStore for a program file, the file brought to createSize bytes and
// writeSize bytes written from its start.
uint32_t FileStoreSized(FileSlots& unit, int32_t drive, const char* name, int32_t createSize,
                        int32_t writeSize, const void* buffer);

// CommonHeaderRead: *size 64, then, with a buffer, the first 64 bytes of the file.
uint32_t CommonHeaderFetch(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t* size,
                           void* buffer);

// CommonHeaderWrite: size bytes (1 to 64) over the start of a present file, stamped.
uint32_t CommonHeaderStore(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t size,
                           const void* buffer);

}  // namespace lx36

#endif
