// Joining the host class library's extension modules when the driver is loaded, and leaving
// when it is unloaded; nothing else happens at load or unload.
#include "platform/extension_module.h"

#if defined(_WIN32)
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) return lx36::ExtensionModuleRegister(instance) ? TRUE : FALSE;
  if (reason == DLL_PROCESS_DETACH) lx36::ExtensionModuleUnregister(instance);
  return TRUE;
}

#else
#include <dlfcn.h>

namespace {

void* OwnModuleHandle() {
  static int anchor;
  Dl_info info{};
  return dladdr(&anchor, &info) != 0 ? info.dli_fbase : nullptr;
}

// A shared object cannot refuse to load here; a failed registration leaves the driver
// unregistered, which only the host's class library would notice.
__attribute__((constructor)) void DriverLoaded() { (void)lx36::ExtensionModuleRegister(OwnModuleHandle()); }
__attribute__((destructor)) void DriverUnloaded() { lx36::ExtensionModuleUnregister(OwnModuleHandle()); }

}  // namespace
#endif
