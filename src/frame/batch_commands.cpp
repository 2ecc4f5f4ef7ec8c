// The batch command slots of both codings (frame/batch_commands.h).
#include "frame/batch_commands.h"

#include "frame/codec.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {

// The values are stored only after the whole response has been checked, so a failed exchange
// leaves the caller's array as it was.
uint32_t EtherUnitVora::CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  return BatchReadBit(AsciiCodec(*this), &pointName, n, values);
}
uint32_t EtherUnitVora::CmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) {
  return BatchReadWord(AsciiCodec(*this), &pointName, n, values);
}
// The request takes n words from values, so the array must hold at least that many.
uint32_t EtherUnitVora::CmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) {
  return BatchWriteWord(AsciiCodec(*this), &pointName, n, values);
}

uint32_t EtherUnitVora::BinCmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  return BatchReadBit(BinaryCodec(*this), &pointName, n, values);
}
// A point whose device field cannot be placed ends the request with ErrDeviceInvalid before it is
// sent.
uint32_t EtherUnitVora::BinCmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) {
  return BatchReadWord(BinaryCodec(*this), &pointName, n, values);
}
uint32_t EtherUnitVora::BinCmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) {
  return BatchWriteWord(BinaryCodec(*this), &pointName, n, values);
}

}  // namespace lx36
