/*
 * Asks GetProcAddress for the entry and returns the function pointer as void*.
 */
#include "platform/module_lookup.h"

#include <windows.h>

namespace lx36 {

void* LookupModuleEntry(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

}  // namespace lx36
