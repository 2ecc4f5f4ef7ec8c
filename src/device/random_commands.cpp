// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitVora::CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints, uint16_t* words) { return ErrUnsupported; }
uint32_t EtherUnitVora::CmdRandomWriteWord(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints, const uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::BinCmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::BinCmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints, uint16_t* words) { return ErrUnsupported; }
uint32_t EtherUnitVora::BinCmdRandomWriteWord(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints, const uint16_t* values) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
