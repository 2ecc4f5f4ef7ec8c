/*
 * Builds the contents of sample controller files and puts five of them on drive 0 of a file
 * system. Every byte first comes from ProgramPatternByte of its offset, and a program file then
 * has its block lengths and step count written over that filler.
 */
#include "lx36sim/program_file.h"

#include <algorithm>

#include "lx36ether/lx36ether.h"

namespace lx36sim {
namespace {

// Low byte first. The vector must already reach at + width, as nothing here grows it.
void PutLE(std::vector<uint8_t>* bytes, size_t at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i)
    (*bytes)[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> Pattern(size_t n) {
  std::vector<uint8_t> bytes(n);
  for (size_t k = 0; k < n; ++k) bytes[k] = ProgramPatternByte(k);
  return bytes;
}

// 2026-04-01 08:30:00 as FAT time and date words.
const uint16_t kSampleTime = FileTimeWord(8, 30, 0);
const uint16_t kSampleDate = FileDateWord(2026, 4, 1);

}  // namespace

std::vector<uint8_t> ProgramFileBytes(const ProgramLayout& layout) {
  // Each block opens with its own two-byte length word, so lengths 0 and 1 still take two bytes.
  const size_t a = std::max<size_t>(layout.blockA, 2);
  const size_t b = std::max<size_t>(layout.blockB, 2);
  const size_t c = std::max<size_t>(layout.blockC, 2);
  const size_t p = a + b + c;
  // Blocks of 0x40, 0x20 and 0x10 with 24 steps and 64 trailing bytes make 112 + 4 + 96 + 64 = 276
  // bytes.
  std::vector<uint8_t> bytes = Pattern(p + 4 + size_t{4} * layout.steps + layout.trailingBytes);
  PutLE(&bytes, 0, layout.blockA, 2);
  PutLE(&bytes, a, layout.blockB, 2);
  PutLE(&bytes, a + b, layout.blockC, 2);
  PutLE(&bytes, p, layout.steps, 4);
  return bytes;
}

void AddSampleFiles(FileSystem* files) {
  struct Sample {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Sample samples[] = {
      {"MAIN.TPG", ProgramFileBytes(ProgramLayout{})},
      {"SUB.TPG", ProgramFileBytes(ProgramLayout{0x40, 0x20, 0x10, 24, 64})},
      {"PARAM.TPA", Pattern(512)},
      {"COMMENT.TCD", Pattern(1536)},
      {"INITIAL.TDI", Pattern(96)},
  };
  for (const Sample& sample : samples) {
    SimFile* file = files->drive(0).Put(sample.name, sample.bytes);
    file->time = kSampleTime;
    file->date = kSampleDate;
  }
}

}  // namespace lx36sim
