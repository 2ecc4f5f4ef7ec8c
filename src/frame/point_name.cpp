#include "frame/point_name.h"

#include "frame/fields.h"

namespace lx36 {

bool PointNameMake(const CString& code, uint32_t number, uint32_t radix, CString* pointName) {
  const uint32_t base = radix == 16 ? 16 : 10;
  char digits[12];
  int length = 0;
  do {
    digits[length++] = kHexDigits[number % base];
    number /= base;
  } while (number != 0);
  char text[16];
  for (int i = 0; i < length; ++i) text[i] = digits[length - 1 - i];
  text[length] = '\0';
  CString result(code);
  if (result.NoMemory() || !result.Append(text)) return false;
  return pointName->Assign(result.c_str());
}

}  // namespace lx36
