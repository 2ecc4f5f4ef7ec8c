#include "frame/fields.h"

namespace lx36 {
namespace {

// The value of one hexadecimal digit of either case, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

char* PutHex(char* dst, uint32_t value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (int i = digits - 1; i >= 0; --i) {
    dst[i] = kDigits[value & 0xF];
    value >>= 4;
  }
  return dst + digits;
}

bool GetHex(const char* src, int digits, uint32_t* value) {
  uint32_t result = 0;
  for (int i = 0; i < digits; ++i) {
    const int digit = HexDigit(src[i]);
    if (digit < 0) return false;
    result = (result << 4) | static_cast<uint32_t>(digit);
  }
  *value = result;
  return true;
}

uint32_t GetHexLeading(const char* src, int width) {
  int i = 0;
  while (i < width && src[i] == ' ') ++i;
  uint32_t result = 0;
  for (; i < width; ++i) {
    const int digit = HexDigit(src[i]);
    if (digit < 0) break;
    result = (result << 4) | static_cast<uint32_t>(digit);
  }
  return result;
}

}  // namespace lx36
