// Program files: the header chain at the start of the file gives the step count D and the
// position P where it lies; the program area (D steps of 4 bytes) follows it, then a trailing
// area. Sizes are reported from the chain; programs are read and written whole or by step
// ranges, through the file transfer steps.
#ifndef LX36_FILES_PROGRAM_FILES_H
#define LX36_FILES_PROGRAM_FILES_H

#include <cstdint>

#include "files/file_slots.h"

namespace lx36 {

// ProgramRead: the whole file without its trailing area, or stepCount steps (-1: to the end)
// from startStep; *size the bytes. A null buffer asks only for the size.
uint32_t ProgramFetch(FileSlots& unit, int32_t drive, const char* name, uint32_t* size, void* buffer,
                      int32_t startStep, int32_t stepCount);

// ProgramWrite: whole, size bytes as a new content with reserveSteps steps of room more (by the
// unit's own FileWriteCreate); by range, the whole steps of size over stepCount steps (-1: as
// many as size holds) from startStep of a present program.
uint32_t ProgramStore(FileSlots& unit, int32_t drive, const char* name, int32_t size, const void* buffer,
                      int32_t startStep, int32_t stepCount, int32_t reserveSteps);

// ProgramSizeRead: the program area's bytes (4 a step).
uint32_t ProgramSizeFetch(FileSlots& unit, int32_t drive, const char* name, uint32_t* size);

// ProgramRunSizeRead: the trailing area in whole steps.
uint32_t ProgramRunSizeFetch(FileSlots& unit, int32_t drive, const char* name, uint32_t* size);

}  // namespace lx36

#endif
