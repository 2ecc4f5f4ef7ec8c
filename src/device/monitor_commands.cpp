// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitVora::CmdMonitorRegist(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints) { return ErrUnsupported; }
uint32_t EtherUnitVora::CmdMonitorRead(uint16_t points, uint16_t* raw) { return ErrUnsupported; }
uint32_t EtherUnitVora::BinCmdMonitorRegist(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints) { return ErrUnsupported; }
uint32_t EtherUnitVora::BinCmdMonitorRead(uint16_t points, uint16_t* raw) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
