/*
 * Converts text in place, or converts a temporary copy first so that the source text stays as it
 * is.
 */
#include "platform/upper_case.h"

namespace lx36 {

void UpperCaseInPlace(char* text) {
  for (; text != nullptr && *text != '\0'; ++text) *text = UpperCase(*text);
}

bool UpperCaseCopy(const char* text, CString* result) {
  CString copy(text);
  if (copy.NoMemory()) return false;
  UpperCaseInPlace(const_cast<char*>(copy.c_str()));
  return result->Assign(copy.c_str());
}

}  // namespace lx36
