#include "unit/ether_unit_telk.h"

#include <cstring>

namespace lx36 {

EtherUnitTelk::EtherUnitTelk(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord)
    : EtherUnitVora(cpuModuleRecord, hostValue, portModuleRecord) {
  std::memset(driveKeyword, '0', sizeof driveKeyword);
  std::memset(driveKeywordUse, '0', sizeof driveKeywordUse);
}

}  // namespace lx36
