// The header chain at the start of a program file: three blocks, each opening with its own
// length (LE16), then the step count (LE32) at P = first + second + third block length.
// Positions are 16-bit, as the controller computes them.
#ifndef LX36_FILES_FILE_HEADER_READ_H
#define LX36_FILES_FILE_HEADER_READ_H

#include <cstdint>

#include "files/file_slots.h"

namespace lx36 {

// FileHeaderRead: the three header blocks' lengths and the step count, read by the unit's own
// CmdFileRead from the file it names by drive, name field and number; *stepCountAt where the step
// count lies. The first failed read is returned; outputs it did not reach keep 0.
uint32_t ProgramHeaderFetch(FileSlots& unit, int32_t drive, const char* nameField, uint16_t fileNo,
                            uint32_t* firstBlock, uint32_t* secondBlock, uint32_t* thirdBlock,
                            uint32_t* stepCount, uint16_t* stepCountAt);

}  // namespace lx36

#endif
