// Program files as the controller keeps them, for seeding drives: three header blocks, each
// opening with its own length (LE16, counting those two bytes), then the step count (LE32), the
// steps (4 bytes each) and a trailing area. The bytes inside the blocks, steps and trailing
// area are a position pattern, so a test can tell any two offsets apart.
#ifndef LX36SIM_PROGRAM_FILE_H
#define LX36SIM_PROGRAM_FILE_H

#include <cstdint>
#include <vector>

#include "lx36sim/file_system.h"

namespace lx36sim {

struct ProgramLayout {
  uint16_t blockA = 0x40;
  uint16_t blockB = 0x20;
  uint16_t blockC = 0x10;
  uint32_t steps = 100;
  uint32_t trailingBytes = 484;
};

// Byte k of the pattern that fills everything but the length and count fields.
inline uint8_t ProgramPatternByte(size_t k) { return static_cast<uint8_t>(k * 13 + 5); }

// The whole file. Block lengths below 2 still take 2 bytes (the length field itself).
std::vector<uint8_t> ProgramFileBytes(const ProgramLayout& layout);

// Drive 0 as a new controller might hold it: the program MAIN.TPG (the default layout: 1000
// bytes), SUB.TPG, the parameter file PARAM.TPA, device comments COMMENT.TCD and device
// initial values INITIAL.TDI.
void AddSampleFiles(FileSystem* files);

}  // namespace lx36sim

#endif  // LX36SIM_PROGRAM_FILE_H
