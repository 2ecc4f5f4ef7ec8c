/*
 * Looks up the driver's exports in a loaded ModuleLibrary and stops at the first one absent,
 * leaving earlier entries of api set and later ones untouched.
 */
#include "driver_api.h"

namespace lx36client {

bool ResolveDriverApi(const ModuleLibrary& driver, DriverApi* api, const char** missing) {
#define LX36CLIENT_DRIVER_RESOLVE(name)                 \
  api->name = driver.EntryAs<decltype(&::name)>(#name); \
  if (api->name == nullptr) {                           \
    *missing = #name;                                   \
    return false;                                       \
  }
  LX36CLIENT_DRIVER_ENTRY_LIST(LX36CLIENT_DRIVER_RESOLVE)
#undef LX36CLIENT_DRIVER_RESOLVE
  return true;
}

}  // namespace lx36client
