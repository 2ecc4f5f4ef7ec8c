// Lx36ErrorName, Lx36ErrorMeaning, Lx36ErrorSource and Lx36ErrorText: the shared description of
// the driver's, the modules' and the controller's codes, and the client's own list.
#include <cstdio>
#include <cstring>

#include "lx36client/lx36client.h"
#include "lx36results/result_describe.h"

namespace {

#define LX36CLIENT_ROW(name, value, meaning) {value, #name, meaning},
const Lx36ResultRow kClientRows[] = {LX36CLIENT_RESULT_CODE_LIST(LX36CLIENT_ROW)};
#undef LX36CLIENT_ROW

Lx36ResultDescription Describe(uint32_t code) {
  for (const Lx36ResultRow& row : kClientRows) {
    if (row.code == code) return {"client", row.name, row.meaning, 0, 0};
  }
  return Lx36DescribeResult(code);
}

}  // namespace

extern "C" {

LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ErrorName(uint32_t code) { return Describe(code).name; }

LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ErrorMeaning(uint32_t code) {
  return Describe(code).meaning;
}

LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ErrorSource(uint32_t code) { return Describe(code).source; }

LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36ErrorText(uint32_t code) {
  thread_local char text[256];
  Lx36ResultDescription d = Describe(code);
  if (d.isEndCode != 0) {
    // An end code the table names gets its name after the number.
    bool named = std::strcmp(d.name, "EndCode") != 0;
    std::snprintf(text, sizeof(text), "EndCode 0x%04X%s%s (0x%08X, %s): %s", d.endCode, named ? " " : "",
                  named ? d.name : "", code, d.source, d.meaning);
  } else {
    std::snprintf(text, sizeof(text), "%s (0x%08X, %s): %s", d.name, code, d.source, d.meaning);
  }
  return text;
}

}  // extern "C"
