// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitTelk::RemoteRun(const void* record) { return ErrUnsupported; }
uint32_t EtherUnitTelk::RemoteStop(const void* record) { return ErrUnsupported; }
uint32_t EtherUnitTelk::RemotePause(const void* record) { return ErrUnsupported; }
uint32_t EtherUnitTelk::RemoteReset(const void* record) { return ErrUnsupported; }
uint32_t EtherUnitTelk::RemoteLatchClear(const void* record) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
