// A byte range of a present file: never created or resized here. The range must lie inside the
// file as the search reports it.
#ifndef LX36_FILES_FILE_PARTS_H
#define LX36_FILES_FILE_PARTS_H

#include <cstdint>

#include "files/file_slots.h"

namespace lx36 {

// FilePartsRead: length bytes from offset into buffer, *resultSize the bytes read; a null buffer
// asks for the bytes from offset to the end. ErrOffsetInvalid for an offset below 0 or at or
// past the end, ErrSizeInvalid for a length below 1 (with a buffer) or a range past the end (then
// *resultSize holds the bytes from offset to the end).
uint32_t FileRangeFetch(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t offset,
                        int32_t length, int32_t* resultSize, void* buffer);

// FilePartsWrite: length bytes from buffer at offset, stamped; the same refusals as the read.
uint32_t FileRangeStore(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t offset,
                        int32_t length, const void* buffer);

}  // namespace lx36

#endif
