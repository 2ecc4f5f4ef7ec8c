/*
 * Starts each unit with every drive marked as having no keyword in force.
 */
#include "unit/ether_unit_telk.h"

#include <algorithm>

namespace lx36 {

EtherUnitTelk::EtherUnitTelk(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord)
    : EtherUnitVora(cpuModuleRecord, hostValue, portModuleRecord) {
  // The fill covers 5 * 6 = 30 characters in one run.
  std::fill_n(&driveKeyword[0][0], sizeof driveKeyword, '0');
  std::fill_n(&driveKeywordUse[0][0], sizeof driveKeywordUse, '0');
}

}  // namespace lx36
