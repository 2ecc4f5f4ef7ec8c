// Result codes printed by name in assertion messages, for the tests of internals (which link the
// driver's objects, not the library the harness uses).
#ifndef LX36_TESTS_FRAME_RESULT_NAMES_H
#define LX36_TESTS_FRAME_RESULT_NAMES_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "lx36ether/result_codes.h"

namespace lx36test {

inline std::string CodeName(uint32_t code) {
  char text[64];
  uint16_t endCode = 0;
  if (code == 0) return "0";
  if (Lx36EndCodeOf(code, &endCode)) {
    std::snprintf(text, sizeof text, "EndCodeBase+0x%04X", endCode);
    return text;
  }
  const Lx36ResultCodeInfo* info = Lx36ResultCodeFind(code);
  std::snprintf(text, sizeof text, "%s (0x%08X)", info != nullptr ? info->name : "?", code);
  return text;
}

}  // namespace lx36test

#define EXPECT_CODE(expected, actual) EXPECT_EQ(::lx36test::CodeName(expected), ::lx36test::CodeName(actual))

#endif
