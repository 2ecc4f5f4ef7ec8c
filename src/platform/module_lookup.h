#ifndef LX36_PLATFORM_MODULE_LOOKUP_H
#define LX36_PLATFORM_MODULE_LOOKUP_H

namespace lx36 {

// The entry point called name in the loaded module whose handle is module, or null.
void* LookupModuleEntry(void* module, const char* name);

}  // namespace lx36

#endif
