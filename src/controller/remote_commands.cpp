// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitTelk::CmdRemoteRun(uint16_t mode, uint16_t clearMode) { return ErrUnsupported; }
uint32_t EtherUnitTelk::CmdRemoteStop() { return ErrUnsupported; }
uint32_t EtherUnitTelk::CmdRemotePause(uint16_t mode) { return ErrUnsupported; }
uint32_t EtherUnitTelk::CmdRemoteReset() { return ErrUnsupported; }
uint32_t EtherUnitTelk::CmdRemoteLatchClear() { return ErrUnsupported; }
uint32_t EtherUnitTelkBinary::CmdRemoteRun(uint16_t mode, uint16_t clearMode) { return ErrUnsupported; }
uint32_t EtherUnitTelkBinary::CmdRemoteStop() { return ErrUnsupported; }
uint32_t EtherUnitTelkBinary::CmdRemotePause(uint16_t mode) { return ErrUnsupported; }
uint32_t EtherUnitTelkBinary::CmdRemoteReset() { return ErrUnsupported; }
uint32_t EtherUnitTelkBinary::CmdRemoteLatchClear() { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
