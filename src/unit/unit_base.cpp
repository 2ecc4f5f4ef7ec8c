#include "unit/unit_base.h"

namespace lx36 {

UnitBase::UnitBase(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord)
    : cpuModule(cpuModuleRecord), hostData(hostValue), link_(portModuleRecord) {}

// A unit built in place by its owner is ended by its owner's scope; see HostUnit for the factories' units.
void* UnitBase::DeleteUNIT(unsigned int) { return this; }

// Every slot answers ErrUnsupported at once: it reads no argument, writes no output and changes
// no field. The unit classes override what they perform.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define LX36_OP(slot, name, params, exportParams, args) \
  uint32_t UnitBase::name params { return ErrUnsupported; }
#define LX36_OP_HIDDEN LX36_OP
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args)
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR
#pragma GCC diagnostic pop

uint32_t UnitBase::StatusInitialize(uint32_t arg) {
  link_.StatusInitialize(arg);
  return 0;
}

uint16_t UnitBase::RequestLimit(int32_t limitNumber) const {
  uint16_t limit = 0;
  (void)Cpu().RequestManagePointGet1(limitNumber, &limit);
  return limit;
}

}  // namespace lx36
