#ifndef LX36_UNIT_ETHER_UNIT_VORA_H
#define LX36_UNIT_ETHER_UNIT_VORA_H

#include "unit/device_features.h"
#include "unit/unit_assembly.h"
#include "unit/vora_command_slots.h"

namespace lx36 {

// What a unit for controllers that offer device access only performs.
using VoraOperations = UnitAssembly<VoraCommandSlots, HostFrameExchange, DeviceAccess, RandomBitAccess>;

// The ASCII unit for controllers that offer device access only.
class EtherUnitVora : public VoraOperations {
 public:
  using VoraOperations::VoraOperations;
};

// The binary unit for controllers that offer device access only.
class EtherUnitVoraBinary : public BinaryCommandSlots<EtherUnitVora> {
 public:
  using BinaryCommandSlots<EtherUnitVora>::BinaryCommandSlots;
};

}  // namespace lx36

#endif
