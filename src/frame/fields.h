#ifndef LX36_FRAME_FIELDS_H
#define LX36_FRAME_FIELDS_H

#include <cstdint>

namespace lx36 {

// Little-endian fields of frames and host records, whatever the host's byte order.
inline void PutLE16(uint8_t* dst, uint32_t value) {
  dst[0] = static_cast<uint8_t>(value);
  dst[1] = static_cast<uint8_t>(value >> 8);
}
inline void PutLE32(uint8_t* dst, uint32_t value) {
  PutLE16(dst, value);
  PutLE16(dst + 2, value >> 16);
}
inline uint16_t GetLE16(const uint8_t* src) { return static_cast<uint16_t>(src[0] | (src[1] << 8)); }
inline uint32_t GetLE32(const uint8_t* src) {
  return GetLE16(src) | (static_cast<uint32_t>(GetLE16(src + 2)) << 16);
}

// The driver's digits, upper case, for every radix up to 16.
extern const char kHexDigits[17];

// The value of c as a digit of radix (up to 16; letters in either case), or -1.
int DigitValue(char c, uint32_t radix = 16);

// Hexadecimal text fields: upper case, zero-filled to the width; returns dst + digits.
char* PutHex(char* dst, uint32_t value, int digits);

// Reads exactly digits hexadecimal characters of either case; false (value untouched) when one
// of them is not a hexadecimal digit.
bool GetHex(const char* src, int digits, uint32_t* value);

// n fields of four (words) or two (bytes) hexadecimal characters of either case: every field is
// checked (unless checked says an earlier call did), and only then stored (unless the output is
// null); false, nothing stored, when a place holds no hexadecimal digit.
bool GetHexWords(const char* src, uint32_t n, uint16_t* values, bool checked = false);
bool GetHexBytes(const char* src, uint32_t n, uint8_t* bytes, bool checked = false);

// Reads the hexadecimal digits (either case) that start a field of width characters, after any
// blanks that precede them, and stops at the first other character or at the field's end: the
// lenient reading of the controller's end code. 0 when the field holds no digit. Never reads
// past the field.
uint32_t GetHexLeading(const char* src, int width);

}  // namespace lx36

#endif
