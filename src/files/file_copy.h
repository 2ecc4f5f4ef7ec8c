// A copy inside the controller (1206): no file data passes through the host. The destination is
// prepared to the source's size and locked first, then the source is locked; on success the
// source is released first, after a failure the destination.
#ifndef LX36_FILES_FILE_COPY_H
#define LX36_FILES_FILE_COPY_H

#include <cstdint>

#include "files/file_slots.h"

namespace lx36 {

// FileCopy: the source file of type type into the destination, created when missing and brought
// to the source's size. After a failure the destination is unlocked and, when this call created
// it, deleted, or else brought back to its former size.
uint32_t FileCopyInside(FileSlots& unit, int32_t srcDrive, const char* srcName, int32_t dstDrive,
                        const char* dstName, int32_t type);

}  // namespace lx36

#endif
