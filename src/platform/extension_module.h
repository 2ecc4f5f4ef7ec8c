#ifndef LX36_PLATFORM_EXTENSION_MODULE_H
#define LX36_PLATFORM_EXTENSION_MODULE_H

namespace lx36 {

// The host's class library keeps a list of the extension modules loaded into the process; the
// driver joins it when loaded and leaves it when unloaded. False when the entry cannot be made,
// in which case the driver refuses to load.
bool ExtensionModuleRegister(void* moduleHandle);
void ExtensionModuleUnregister(void* moduleHandle);
bool ExtensionModuleIsRegistered(void* moduleHandle);

}  // namespace lx36

#endif
