// The drive's directory in pieces of at most the directory chunk, from file number 1
// on, each piece continuing after the highest file number received. A null buffer counts the
// files (0201 entries into scratch room); a buffer receives FileEntryLong records (0202).
#ifndef LX36_FILES_FILE_LIST_H
#define LX36_FILES_FILE_LIST_H

#include <cstdint>

#include "files/file_slots.h"

namespace lx36 {

// FileList: with fileEntryLongs null, *count receives the number of files on the drive; else at
// most *count FileEntryLong records are stored there and *count tells how many, after a
// failure too. ErrDriveInvalid outside drives 0 to 4.
uint32_t FileListFetch(FileSlots& unit, int32_t drive, int32_t* count, void* fileEntryLongs);

}  // namespace lx36

#endif
