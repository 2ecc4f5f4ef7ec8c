#ifndef LX36_UNIT_ETHER_UNIT_NLK60_H
#define LX36_UNIT_ETHER_UNIT_NLK60_H

#include "unit/controller_features.h"
#include "unit/device_features.h"
// Kept so that a file including this header sees the classes it saw before: every unit class.
#include "unit/ether_unit_telk.h"
#include "unit/telk_command_slots.h"
#include "unit/unit_assembly.h"

namespace lx36 {

// What a network module performs: word devices only, its own identification ("W0"), the buffer
// memory; every other operation answers ErrUnsupported as UnitBase's slot does. It has the
// command slots of the classes with controller services.
using NLK60Operations = UnitAssembly<TelkCommandSlots, HostFrameExchange, WordDeviceAccess, WordDeviceMonitor,
                                     NetworkModuleIdentification, BufferMemoryAccess>;

// The ASCII network-module unit.
class EtherUnitNLK60 : public NLK60Operations {
 public:
  using NLK60Operations::NLK60Operations;
};

// The binary network-module unit.
class EtherUnitNLK60Binary : public BinaryCommandSlots<EtherUnitNLK60> {
 public:
  using BinaryCommandSlots<EtherUnitNLK60>::BinaryCommandSlots;
};

}  // namespace lx36

#endif
