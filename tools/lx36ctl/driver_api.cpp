#include "driver_api.h"

namespace lx36ctl {

bool ResolveDriverApi(const LoadedLibrary& driver, DriverApi* api, std::string* missing) {
#define LX36CTL_DRIVER_RESOLVE(name)                    \
  api->name = driver.EntryAs<decltype(&::name)>(#name); \
  if (api->name == nullptr) {                           \
    *missing = #name;                                   \
    return false;                                       \
  }
  LX36CTL_DRIVER_ENTRY_LIST(LX36CTL_DRIVER_RESOLVE)
#undef LX36CTL_DRIVER_RESOLVE
  return true;
}

}  // namespace lx36ctl
