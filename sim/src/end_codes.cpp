/*
 * Expands the end-code list into one table of value, name and meaning rows, which callers get
 * whole with its length or search by value for a name.
 */
#include "lx36sim/constants.h"

namespace lx36sim {
namespace {

const EndCodeInfo kTable[] = {
#define LX36SIM_END_CODE_ROW(name, value, meaning) {value, "k" #name, meaning},
    LX36_END_CODE_LIST(LX36SIM_END_CODE_ROW)
#undef LX36SIM_END_CODE_ROW
};

}  // namespace

const EndCodeInfo* EndCodeTable(size_t* count) {
  *count = sizeof kTable / sizeof kTable[0];
  return kTable;
}

const char* EndCodeName(uint16_t code) {
  for (const EndCodeInfo& e : kTable) {
    if (e.code == code) return e.name;
  }
  return nullptr;
}

}  // namespace lx36sim
