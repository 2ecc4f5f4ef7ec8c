// The exported entry points: one-line forwarders to the unit's operation table, made from the
// same operation list as the table, plus the factories, DeleteUNIT and StatusInitialize.
#include "lx36ether/lx36ether.h"
#include "unit/ether_unit_nlk60.h"
#include "unit/host_unit.h"

using lx36::UnitBase;

extern "C" {

// The macro defines a function, not an expression.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define LX36_DEFINE_FACTORY(factory, unitClass)                                               \
  LX36_EXPORT void* LX36_CALL factory(void* cpuModule, uint32_t hostData, void* portModule) { \
    return lx36::MakeHostUnit<lx36::unitClass>(static_cast<CpuModule*>(cpuModule), hostData,  \
                                               static_cast<PortModule*>(portModule));         \
  }
LX36_FACTORY_LIST(LX36_DEFINE_FACTORY)
// NOLINTEND(bugprone-macro-parentheses)
#undef LX36_DEFINE_FACTORY

LX36_EXPORT uint32_t LX36_CALL StatusInitialize(void* unit, uint32_t arg) {
  return static_cast<UnitBase*>(unit)->StatusInitialize(arg);
}

#define LX36_OP(slot, name, params, exportParams, args) \
  LX36_EXPORT uint32_t LX36_CALL name exportParams { return static_cast<UnitBase*>(unit)->name args; }
#define LX36_OP_HIDDEN(slot, name, params, exportParams, args)
// DeleteUNIT: slot 0 with flags 1 (destroy and free); a null unit is left alone.
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args) \
  LX36_EXPORT void LX36_CALL name exportParams {                   \
    if (unit != nullptr) static_cast<UnitBase*>(unit)->name args;  \
  }
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR

}  // extern "C"
