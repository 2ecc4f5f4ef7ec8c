/*
 * Puts the name together in one buffer, on the stack when it fits in 32 characters with its
 * terminator and otherwise on the heap, then hands it over in a single Assign.
 */
#include "frame/point_name.h"

#include <cstring>
#include <memory>
#include <new>

#include "frame/fields.h"

namespace lx36 {

bool PointNameMake(const CString& code, uint32_t number, uint32_t radix, CString* pointName) {
  const uint32_t base = radix == 16 ? 16 : 10;
  char digits[12];
  int length = 0;
  // Digits come out lowest first, and testing at the end gives number 0 its one digit; 160 in
  // radix 16 is stored as 0, A and reversed below to A0.
  do {
    digits[length++] = kHexDigits[number % base];
    number /= base;
  } while (number != 0);
  // One allocation for the whole name: the code text and the digits are put together first.
  const int codeLength = code.GetLength();
  char stackText[32];
  std::unique_ptr<char[]> heapText;
  char* text = stackText;
  if (codeLength + length + 1 > static_cast<int>(sizeof stackText)) {
    heapText.reset(
        new (std::nothrow) char[static_cast<size_t>(codeLength) + static_cast<size_t>(length) + 1]);
    if (!heapText) return false;
    text = heapText.get();
  }
  std::memcpy(text, code.c_str(), static_cast<size_t>(codeLength));
  for (int i = 0; i < length; ++i) text[codeLength + i] = digits[length - 1 - i];
  text[codeLength + length] = '\0';
  return pointName->Assign(text, codeLength + length);
}

}  // namespace lx36
