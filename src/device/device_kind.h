#ifndef LX36_DEVICE_DEVICE_KIND_H
#define LX36_DEVICE_DEVICE_KIND_H

#include <cstdint>

namespace lx36 {

// Device kinds as the CPU-support module reports them: 1 bit device, 2 word device, 4 file
// register (serial numbers, written in hexadecimal), 0x1NN00 a digit-specified bit device of NN
// digits of 4 bits, 0x2NN00 bit NN (0 to 15) of a word device.
constexpr uint32_t kKindBit = 1;
constexpr uint32_t kKindWord = 2;
constexpr uint32_t kKindDoubleWord = 3;
constexpr uint32_t kKindFileRegister = 4;

inline uint32_t KindForm(uint32_t kind) { return (kind >> 16) & 0xF; }
inline bool IsDigitKind(uint32_t kind) { return KindForm(kind) == 1; }
inline bool IsWordBitKind(uint32_t kind) { return KindForm(kind) == 2; }
inline uint32_t DigitCount(uint32_t kind) { return (kind >> 8) & 0xFF; }
inline uint32_t WordBitNumber(uint32_t kind) { return (kind >> 8) & 0xF; }

// The access class of a kind: 1 bit, 2 word, 3 double word (a digit-specified device of 5
// digits or more); a file register is a word, a bit of a word device a bit.
inline uint32_t AccessClassOf(uint32_t kind) {
  if (kind == kKindFileRegister) return kKindWord;
  if (IsDigitKind(kind)) return DigitCount(kind) > 4 ? kKindDoubleWord : kKindWord;
  if (IsWordBitKind(kind)) return kKindBit;
  return kind;
}

// File registers: every run ends at or below serial 0xFE800, and a run named with "R" or "ER"
// stays within its block of 32768.
constexpr int64_t kFileRegisterTotal = 0xFE800;
constexpr int64_t kFileRegisterBlock = 32768;

}  // namespace lx36

#endif
