#include "files/file_header_read.h"

#include "files/file_steps.h"
#include "frame/fields.h"

namespace lx36 {

uint32_t ProgramHeaderFetch(FileSlots& unit, int32_t drive, const char* nameField, uint16_t fileNo,
                            uint32_t* firstBlock, uint32_t* secondBlock, uint32_t* thirdBlock,
                            uint32_t* stepCount, uint16_t* stepCountAt) {
  uint8_t bytes[4] = {};
  auto readWord = [&](uint32_t offset, uint32_t* value) {
    *value = 0;
    const uint32_t result = unit.CmdFileRead(drive, nameField, fileNo, offset, 2, bytes);
    if (result == 0) *value = GetLE16(bytes);
    return result;
  };
  uint32_t result = readWord(0, firstBlock);
  if (result == 0) result = readWord(*firstBlock, secondBlock);
  if (result == 0) result = readWord((*firstBlock + *secondBlock) & 0xFFFF, thirdBlock);
  if (result != 0) return result;
  const auto at = static_cast<uint16_t>(*firstBlock + *secondBlock + *thirdBlock);
  *stepCount = 0;
  result = unit.CmdFileRead(drive, nameField, fileNo, at, 4, bytes);
  if (result == 0) *stepCount = GetLE32(bytes);
  *stepCountAt = at;
  return result;
}

}  // namespace lx36
