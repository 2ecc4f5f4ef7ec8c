#ifndef LX36_UNIT_ETHER_UNIT_TELK_H
#define LX36_UNIT_ETHER_UNIT_TELK_H

#include "unit/controller_features.h"
#include "unit/device_features.h"
// Kept so that a file including this header sees the classes it saw before: the Vora classes.
#include "unit/ether_unit_vora.h"
#include "unit/file_features.h"
#include "unit/telk_command_slots.h"
#include "unit/unit_assembly.h"

namespace lx36 {

// What a unit for controllers with full controller services performs.
using TelkOperations = UnitAssembly<TelkCommandSlots, HostFrameExchange, DeviceAccess, RandomBitAccess,
                                    DeviceMonitor, ControllerIdentification, RemoteOperations, ClockAccess,
                                    BufferMemoryAccess, FileAccess, ProgramFiles>;

// The ASCII unit for controllers with full controller services.
class EtherUnitTelk : public TelkOperations {
 public:
  using TelkOperations::TelkOperations;
};

// The binary unit for controllers with full controller services.
class EtherUnitTelkBinary : public BinaryCommandSlots<EtherUnitTelk> {
 public:
  using BinaryCommandSlots<EtherUnitTelk>::BinaryCommandSlots;
};

}  // namespace lx36

#endif
