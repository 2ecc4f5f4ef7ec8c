// The header chain at the start of a program file: three blocks, each opening with its own
// length (LE16), then the step count (LE32) at P = A + B + C. Positions are 16-bit, as the
// controller computes them.
#include "files/file_steps.h"
#include "frame/fields.h"

namespace lx36 {

uint32_t EtherUnitTelk::FileHeaderRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t* a,
                                       uint32_t* b, uint32_t* c, uint32_t* d, uint16_t* position) {
  uint8_t bytes[4] = {};
  auto readWord = [&](uint32_t offset, uint32_t* value) {
    *value = 0;
    const uint32_t result = CmdFileRead(drive, nameField, fileNo, offset, 2, bytes);
    if (result == 0) *value = GetLE16(bytes);
    return result;
  };
  uint32_t result = readWord(0, a);
  if (result == 0) result = readWord(*a, b);
  if (result == 0) result = readWord((*a + *b) & 0xFFFF, c);
  if (result != 0) return result;
  const auto p = static_cast<uint16_t>(*a + *b + *c);
  *d = 0;
  result = CmdFileRead(drive, nameField, fileNo, p, 4, bytes);
  if (result == 0) *d = GetLE32(bytes);
  *position = p;
  return result;
}

}  // namespace lx36
