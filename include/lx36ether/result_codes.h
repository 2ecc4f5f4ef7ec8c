/* Every result code of the driver with its name and meaning, for hosts that report them. */
#ifndef LX36ETHER_RESULT_CODES_H
#define LX36ETHER_RESULT_CODES_H

#include <stddef.h>
#include <stdint.h>

#include "lx36ether/lx36ether.h"

typedef struct Lx36ResultCodeInfo {
  uint32_t code;
  const char* name;
  const char* meaning;
} Lx36ResultCodeInfo;

static const Lx36ResultCodeInfo kLx36ResultCodes[] = {
#define LX36_RESULT_ROW(name, value, meaning) {value, #name, meaning},
    LX36_RESULT_CODE_LIST(LX36_RESULT_ROW)
#undef LX36_RESULT_ROW
};

/* The row of code, or null. A controller end code (EndCodeBase + e) yields the EndCodeBase row;
 * Lx36EndCodeOf tells whether and which end code it is. */
static inline const Lx36ResultCodeInfo* Lx36ResultCodeFind(uint32_t code) {
  size_t i;
  if ((code & 0xFFFF0000u) == (uint32_t)EndCodeBase) code = (uint32_t)EndCodeBase;
  for (i = 0; i < sizeof(kLx36ResultCodes) / sizeof(kLx36ResultCodes[0]); ++i) {
    if (kLx36ResultCodes[i].code == code) return &kLx36ResultCodes[i];
  }
  return NULL; /* NOLINT(modernize-use-nullptr): the header is C as well */
}

/* 1 and the end code at *endCode when code is a controller refusal, else 0. */
static inline int Lx36EndCodeOf(uint32_t code, uint16_t* endCode) {
  if ((code & 0xFFFF0000u) != (uint32_t)EndCodeBase) return 0;
  if (endCode) *endCode = (uint16_t)(code & 0xFFFFu);
  return 1;
}

#endif
