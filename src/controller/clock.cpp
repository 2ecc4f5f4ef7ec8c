// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitTelk::ClockDataRead(ClockRecord* clock) { return ErrUnsupported; }
uint32_t EtherUnitTelk::ClockDataWrite(const ClockRecord* clock, int32_t zero, intptr_t a3) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
