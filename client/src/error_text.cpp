// Lx36ErrorName, Lx36ErrorMeaning, Lx36ErrorSource and Lx36ErrorText: every code of the driver,
// the controller, the two reference modules and the client, from the lists each of them
// publishes.
#include <cstdio>

#include "lx36client/lx36client.h"
#include "lx36cpu/refusal_codes.h"
#include "lx36ether/result_codes.h"
#include "lx36port/port_tcp.h"

namespace {

struct Row {
  uint32_t code;
  const char* name;
  const char* meaning;
};

#define LX36CLIENT_ROW(name, value, meaning) {value, #name, meaning},
const Row kPortRows[] = {LX36PORT_RESULT_CODE_LIST(LX36CLIENT_ROW)};
const Row kCpuRows[] = {LX36CPU_REFUSAL_CODE_LIST(LX36CLIENT_ROW)};
const Row kClientRows[] = {LX36CLIENT_RESULT_CODE_LIST(LX36CLIENT_ROW)};
#undef LX36CLIENT_ROW

struct Described {
  const char* name;
  const char* meaning;
  const char* source;
};

template <size_t N>
const Row* Find(const Row (&rows)[N], uint32_t code) {
  for (const Row& row : rows) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

Described Describe(uint32_t code) {
  if (code == 0) return {"Success", "the operation succeeded", "client"};
  if (Lx36EndCodeOf(code, nullptr)) {
    return {"EndCode", "the controller refused the request with this end code", "controller"};
  }
  if (const Lx36ResultCodeInfo* info = Lx36ResultCodeFind(code)) return {info->name, info->meaning, "driver"};
  if (const Row* row = Find(kPortRows, code)) return {row->name, row->meaning, "port module"};
  if (const Row* row = Find(kCpuRows, code)) return {row->name, row->meaning, "CPU-support module"};
  if (const Row* row = Find(kClientRows, code)) return {row->name, row->meaning, "client"};
  return {"unknown", "a result code that none of the known tables lists", "unknown"};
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
  Described d = Describe(code);
  uint16_t endCode = 0;
  if (Lx36EndCodeOf(code, &endCode)) {
    std::snprintf(text, sizeof(text), "EndCode 0x%04X (0x%08X, %s): %s", endCode, code, d.source, d.meaning);
  } else {
    std::snprintf(text, sizeof(text), "%s (0x%08X, %s): %s", d.name, code, d.source, d.meaning);
  }
  return text;
}

}  // extern "C"
