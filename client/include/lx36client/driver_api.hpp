// The driver's exports that the client and the programs built on it call, looked up by name in
// the loaded driver: the factories, DeleteUNIT, StatusInitialize and every exported operation,
// taken from the public header's lists. The function types come from the public declarations,
// so neither the set of entries nor a signature can drift from the driver. A host that calls
// the unit itself (Lx36Unit) fills one through Lx36Entry(client, LX36_MODULE_DRIVER, name).
#ifndef LX36CLIENT_DRIVER_API_HPP
#define LX36CLIENT_DRIVER_API_HPP

#include "lx36ether/lx36ether.h"

namespace lx36client {

struct DriverApi {
// NOLINTBEGIN(bugprone-macro-parentheses): name is a declared identifier, not an expression
#define LX36CLIENT_DRIVER_MEMBER(name) decltype(&::name) name = nullptr;
#define LX36CLIENT_FACTORY_MEMBER(factory, unitClass) LX36CLIENT_DRIVER_MEMBER(factory)
#define LX36_OP(slot, name, params, exportParams, args) LX36CLIENT_DRIVER_MEMBER(name)
#define LX36_OP_HIDDEN(slot, name, params, exportParams, args)
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args) LX36CLIENT_DRIVER_MEMBER(name)
  LX36_FACTORY_LIST(LX36CLIENT_FACTORY_MEMBER)
  LX36CLIENT_DRIVER_MEMBER(StatusInitialize)
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR
#undef LX36CLIENT_FACTORY_MEMBER
#undef LX36CLIENT_DRIVER_MEMBER
  // NOLINTEND(bugprone-macro-parentheses)
};

// One entry through lookup(name): false, with the name in *missing, when the driver lacks it.
template <typename Lookup, typename Fn>
bool ResolveDriverEntry(const Lookup& lookup, const char* name, Fn* entry, const char** missing) {
  *entry = reinterpret_cast<Fn>(lookup(name));
  if (*entry != nullptr) return true;
  *missing = name;
  return false;
}

// Fills api through lookup(name), which returns the driver's entry of that name or null. False
// with the first missing name in *missing.
template <typename Lookup>
bool ResolveDriverApi(const Lookup& lookup, DriverApi* api, const char** missing) {
#define LX36CLIENT_DRIVER_RESOLVE(name) &&ResolveDriverEntry(lookup, #name, &api->name, missing)
#define LX36CLIENT_FACTORY_RESOLVE(factory, unitClass) LX36CLIENT_DRIVER_RESOLVE(factory)
#define LX36_OP(slot, name, params, exportParams, args) LX36CLIENT_DRIVER_RESOLVE(name)
#define LX36_OP_HIDDEN(slot, name, params, exportParams, args)
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args) LX36CLIENT_DRIVER_RESOLVE(name)
  return ResolveDriverEntry(lookup, "StatusInitialize", &api->StatusInitialize, missing)
      LX36_FACTORY_LIST(LX36CLIENT_FACTORY_RESOLVE)
#include "lx36ether/operations.def"
          ;
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR
#undef LX36CLIENT_FACTORY_RESOLVE
#undef LX36CLIENT_DRIVER_RESOLVE
}

}  // namespace lx36client

#endif
