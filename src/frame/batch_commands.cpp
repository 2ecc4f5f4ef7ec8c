// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitVora::CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::CmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::CmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::BinCmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::BinCmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::BinCmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
