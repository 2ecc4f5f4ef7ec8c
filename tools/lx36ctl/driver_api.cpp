/*
 * Fills the table of driver functions by expanding one lookup per listed name; the struct's
 * members come from the same lists, so a new name gets both its member and its lookup.
 */
#include "driver_api.h"

namespace lx36ctl {

bool ResolveDriverApi(Lx36Client* client, DriverApi* api, std::string* missing) {
#define LX36CTL_DRIVER_RESOLVE(name)                                                             \
  api->name = reinterpret_cast<decltype(&::name)>(Lx36Entry(client, LX36_MODULE_DRIVER, #name)); \
  if (api->name == nullptr) {                                                                    \
    *missing = #name;                                                                            \
    return false;                                                                                \
  }
// Fits the two-argument factory list to the one-argument lookup; unitClass is not used.
#define LX36CTL_FACTORY_RESOLVE(factory, unitClass) LX36CTL_DRIVER_RESOLVE(factory)
  LX36_FACTORY_LIST(LX36CTL_FACTORY_RESOLVE)
  LX36CTL_DRIVER_ENTRY_LIST(LX36CTL_DRIVER_RESOLVE)
#undef LX36CTL_FACTORY_RESOLVE
#undef LX36CTL_DRIVER_RESOLVE
  return true;
}

}  // namespace lx36ctl
