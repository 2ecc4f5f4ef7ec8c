#ifndef LX36_PLATFORM_MODULE_ENTRY_H
#define LX36_PLATFORM_MODULE_ENTRY_H

#include <cstdint>

#include "lx36ether/lx36ether.h"
#include "platform/module_lookup.h"

namespace lx36 {

// Calls the entry point cached at slots[index] of a host module record, resolving it by name
// first. Slot 0 is tested on every call; a failed look-up is not cached, so it is retried next
// call. The cache lives in the host's record and is shared by every unit using that record.
template <typename... Args>
uint32_t CallModuleEntry(void** slots, int index, const char* name, Args... args) {
  if (slots == nullptr || slots[0] == nullptr) return ErrModuleMissing;
  if (slots[index] == nullptr) {
    slots[index] = LookupModuleEntry(slots[0], name);
    if (slots[index] == nullptr) return ErrEntryMissing;
  }
  using Entry = uint32_t(LX36_CALL*)(void*, Args...);
  return reinterpret_cast<Entry>(slots[index])(slots[1], args...);
}

}  // namespace lx36

#endif
