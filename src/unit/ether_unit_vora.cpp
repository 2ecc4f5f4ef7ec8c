/*
 * Passes its arguments to EtherUnit; the members keep their in-class initial values.
 */
#include "unit/ether_unit_vora.h"

namespace lx36 {

EtherUnitVora::EtherUnitVora(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord)
    : EtherUnit(cpuModuleRecord, hostValue, portModuleRecord) {}

}  // namespace lx36
