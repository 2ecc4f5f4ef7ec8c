#ifndef LX36_UNIT_HOST_UNIT_H
#define LX36_UNIT_HOST_UNIT_H

#include <new>

#include "unit/unit_base.h"

namespace lx36 {

// What a factory makes: a unit class whose slot 0 is the deleting destructor that a Windows
// host's own compiler calls through the table. It destroys the object as its own class, frees
// it when bit 0 of flags is set (DeleteUNIT passes 1), and returns the object pointer.
template <typename UnitClass>
class HostUnit final : public UnitClass {
 public:
  using UnitClass::UnitClass;

  // UnitBase override: slot 0.
  void* DeleteUNIT(unsigned int flags) override {
    void* const self = this;
    this->~HostUnit();
    if ((flags & 1u) != 0) ::operator delete(self);
    return self;
  }
};

// Allocates a unit of the class for a factory; null when the allocation fails.
template <typename UnitClass>
UnitBase* MakeHostUnit(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord) {
  return new (std::nothrow) HostUnit<UnitClass>(cpuModuleRecord, hostValue, portModuleRecord);
}

}  // namespace lx36

#endif
