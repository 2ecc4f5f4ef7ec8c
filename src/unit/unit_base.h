#ifndef LX36_UNIT_UNIT_BASE_H
#define LX36_UNIT_UNIT_BASE_H

#include <cstdint>

#include "frame/unit_link.h"
#include "lx36ether/lx36ether.h"
#include "platform/port_binding.h"

namespace lx36 {

// One connection to one controller. The public operations are the 244 slots of the operation
// list, each answering ErrUnsupported here; the unit classes override what they perform. The
// connection's state (frame buffer, header numbers, cancel flag, progress) is the unit's link.
class UnitBase {
 public:
  UnitBase(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord);
  UnitBase(const UnitBase&) = delete;
  UnitBase& operator=(const UnitBase&) = delete;

  // The table holds one entry a slot, so that a host reaching an operation through it
  // (OpenParameter, slot 2) finds it at its own number. Slot 0 is the deleting destructor in
  // the form a Windows host's own compiler calls it (flags, bit 0: free; returns the object);
  // a C++ virtual destructor would take two entries here, so the unit has none. A unit the
  // factories make is a HostUnit, whose slot 0 destroys it as its own class; a unit its owner
  // built in place is ended by its owner, and this slot 0 leaves it alone.
#define LX36_OP(slot, name, params, exportParams, args) virtual uint32_t name params;
#define LX36_OP_HIDDEN LX36_OP
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args) virtual void* name params;
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR

  // Not a table operation; one form serves every class.
  uint32_t StatusInitialize(uint32_t arg);

  UnitLink& Link() { return link_; }
  const UnitLink& Link() const { return link_; }
  // A unit is handed as its link wherever one is asked for (the chunking helper, the frame checks).
  // NOLINTNEXTLINE(google-explicit-constructor)
  operator UnitLink&() { return link_; }
  // NOLINTNEXTLINE(google-explicit-constructor)
  operator const UnitLink&() const { return link_; }

  // The per-request limit the CPU-support module reports; 0 when it reports none (the callers
  // refuse a limit of 0). Its result code is not examined.
  uint16_t RequestLimit(int32_t limitNumber) const;

  PortBinding Port() const { return link_.Port(); }
  CpuBinding Cpu() const { return CpuBinding(cpuModule); }

  // The host's CPU-support module record; the host keeps it alive while the unit exists.
  CpuModule* const cpuModule;
  // Kept for the host; nothing in the driver reads it.
  const uint32_t hostData;
  // First word of StatusRead; stays 12 for the life of the unit.
  const uint32_t statusCode = 12;

 private:
  UnitLink link_;

 public:
  // Read-only views of the link's state under the names it is known by (tests of the unit's
  // inside read them); only the link's methods change what they show.
  uint8_t* const& sendBuffer = link_.State().sendBuffer;
  const uint32_t& bufferSize = link_.State().bufferSize;
  const int32_t& receivedLength = link_.State().receivedLength;
  const uint8_t& networkNo = link_.State().networkNo;
  const uint8_t& pcNo = link_.State().pcNo;
  const uint16_t& monitorTimer = link_.State().monitorTimer;
  const int32_t& progressTotal = link_.State().progressTotal;
  const int32_t& progressPercent = link_.State().progressPercent;

 protected:
  // Not virtual: the unit is ended through slot 0 (see HostUnit), never by delete on a base.
  ~UnitBase() = default;
};

}  // namespace lx36

#endif
