#include "frame/fields.h"

#include <cstddef>
#include <cstring>

namespace lx36 {

const char kHexDigits[17] = "0123456789ABCDEF";

namespace {

// The value of every character as a digit up to 'F'/'f', 0xFF where it is none.
struct DigitTable {
  uint8_t value[256] = {};
  constexpr DigitTable() {
    for (uint8_t& digit : value) digit = 0xFF;
    for (int c = 0; c < 10; ++c) value['0' + c] = static_cast<uint8_t>(c);
    for (int c = 0; c < 6; ++c) {
      value['A' + c] = static_cast<uint8_t>(10 + c);
      value['a' + c] = static_cast<uint8_t>(10 + c);
    }
  }
};
constexpr DigitTable kDigitTable;

}  // namespace

int DigitValue(char c, uint32_t radix) {
  const uint8_t digit = kDigitTable.value[static_cast<uint8_t>(c)];
  return digit < radix ? digit : -1;
}

char* PutHex(char* dst, uint32_t value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    dst[i] = kHexDigits[value & 0xF];
    value >>= 4;
  }
  return dst + digits;
}

bool GetHex(const char* src, int digits, uint32_t* value) {
  uint32_t result = 0;
  uint8_t seen = 0;
  for (int i = 0; i < digits; ++i) {
    const uint8_t digit = kDigitTable.value[static_cast<uint8_t>(src[i])];
    seen |= digit;
    result = (result << 4) | (digit & 0xFu);
  }
  if ((seen & 0xF0) != 0) return false;
  *value = result;
  return true;
}

namespace {

// True when all eight characters of block are hexadecimal digits, eight at a time: with every
// high bit clear, adding to a byte cannot carry into the next, so each byte's high bit after an
// addition says on which side of a bound it lies.
bool BlockIsHex(uint64_t block) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kHigh = 0x8080808080808080u;
  if ((block & kHigh) != 0) return false;
  auto inRange = [](uint64_t x, uint64_t low, uint64_t high) {
    return (x + (0x80 - low) * kOnes) & ~(x + (0x7F - high) * kOnes) & kHigh;
  };
  const uint64_t digits = inRange(block, '0', '9');
  const uint64_t letters = inRange(block | 0x2020202020202020u, 'a', 'f');  // either case
  return (digits | letters) == kHigh;
}

// True when the places from src on all hold hexadecimal digits.
bool AllHex(const char* src, size_t places) {
  size_t i = 0;
  for (; i + 8 <= places; i += 8) {
    uint64_t block = 0;
    std::memcpy(&block, src + i, sizeof block);
    if (!BlockIsHex(block)) return false;
  }
  uint8_t seen = 0;
  for (; i < places; ++i) seen |= kDigitTable.value[static_cast<uint8_t>(src[i])];
  return (seen & 0xF0) == 0;
}

uint8_t Nibble(const char* src, size_t i) { return kDigitTable.value[static_cast<uint8_t>(src[i])]; }

}  // namespace

bool GetHexWords(const char* src, uint32_t n, uint16_t* values, bool checked) {
  if (!checked && !AllHex(src, 4 * size_t{n})) return false;
  for (size_t i = 0; values != nullptr && i < n; ++i) {
    const char* at = src + 4 * i;
    values[i] =
        static_cast<uint16_t>(Nibble(at, 0) << 12 | Nibble(at, 1) << 8 | Nibble(at, 2) << 4 | Nibble(at, 3));
  }
  return true;
}

bool GetHexBytes(const char* src, uint32_t n, uint8_t* bytes, bool checked) {
  if (!checked && !AllHex(src, 2 * size_t{n})) return false;
  for (size_t i = 0; bytes != nullptr && i < n; ++i) {
    bytes[i] = static_cast<uint8_t>(Nibble(src, 2 * i) << 4 | Nibble(src, 2 * i + 1));
  }
  return true;
}

uint32_t GetHexLeading(const char* src, int width) {
  int i = 0;
  while (i < width && src[i] == ' ') ++i;
  uint32_t result = 0;
  for (; i < width; ++i) {
    const int digit = DigitValue(src[i]);
    if (digit < 0) break;
    result = (result << 4) | static_cast<uint32_t>(digit);
  }
  return result;
}

}  // namespace lx36
