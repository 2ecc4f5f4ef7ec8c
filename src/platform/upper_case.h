#ifndef LX36_PLATFORM_UPPER_CASE_H
#define LX36_PLATFORM_UPPER_CASE_H

#include "lx36ether/cstring.h"

namespace lx36 {

// Single-byte upper case of the letters a to z only, whatever the process locale, so that device
// addresses and file names go out the same on every host.
inline char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void UpperCaseInPlace(char* text);
// A copy of text in upper case; false when memory ran out (result unchanged).
bool UpperCaseCopy(const char* text, CString* result);

}  // namespace lx36

#endif
