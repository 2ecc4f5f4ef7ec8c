/*
 * Hands the lookup to dlsym, with module as the library handle.
 */
#include "platform/module_lookup.h"

#include <dlfcn.h>

namespace lx36 {

void* LookupModuleEntry(void* module, const char* name) { return dlsym(module, name); }

}  // namespace lx36
