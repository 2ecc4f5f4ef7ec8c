#include "frame/fields.h"

namespace lx36 {

const char kHexDigits[17] = "0123456789ABCDEF";

int DigitValue(char c, uint32_t radix) {
  int digit = -1;
  if (c >= '0' && c <= '9') digit = c - '0';
  if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
  if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
  return digit < static_cast<int>(radix) ? digit : -1;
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
  for (int i = 0; i < digits; ++i) {
    const int digit = DigitValue(src[i]);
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
    const int digit = DigitValue(src[i]);
    if (digit < 0) break;
    result = (result << 4) | static_cast<uint32_t>(digit);
  }
  return result;
}

}  // namespace lx36
