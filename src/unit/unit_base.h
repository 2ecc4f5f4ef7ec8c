#ifndef LX36_UNIT_UNIT_BASE_H
#define LX36_UNIT_UNIT_BASE_H

#include <atomic>
#include <cstdint>

#include "lx36ether/lx36ether.h"
#include "unit/port_binding.h"

namespace lx36 {

static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t) && std::atomic<int32_t>::is_always_lock_free,
              "the cancel flag keeps the size of a plain 32-bit field and never takes a lock");

// One connection to one controller. The public operations are the 244 slots of the operation
// list, each answering ErrUnsupported here; the unit classes override what they perform.
// Operations of the object itself (open, close, status, progress, pass-through) live here.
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

  // Progress of a long operation: plan once, step after each successful exchange, finish at 100.
  void ProgressPlan(int32_t exchanges);
  void ProgressStep();
  // The step of an operation that counts its own requests against the plan (the random write):
  // the percentage of requestsOfCall, progressDone left alone.
  void ProgressStepOfCall(int32_t requestsOfCall);
  void ProgressFinish() { progressPercent = 100; }
  // The finish of an operation that reports 100 only while progress is counted (after
  // StatusInitialize).
  void ProgressFinishWhenCounting() {
    if (progressEnabled == 1) ProgressFinish();
  }

  // The per-request limit the CPU-support module reports; 0 when it reports none (the callers
  // refuse a limit of 0). Its result code is not examined.
  uint16_t RequestLimit(int32_t limitNumber) const;

  PortBinding Port() const { return PortBinding(portModule); }
  CpuBinding Cpu() const { return CpuBinding(cpuModule); }

  // The host's CPU-support module record; the host keeps it alive while the unit exists.
  CpuModule* cpuModule;
  // Kept for the host; nothing in the driver reads it.
  uint32_t hostData;
  // The host's port module record.
  PortModule* portModule;
  // The frame buffer: each request is built in it from offset 0 and its response received over
  // it. Null until Open allocates it and after Close releases it.
  uint8_t* sendBuffer = nullptr;
  // Size of sendBuffer as allocated by Open: what the port module left at open-record offset 76.
  uint32_t bufferSize = 0;
  // Network and PC numbers written into every request header.
  uint8_t networkNo = 0;
  uint8_t pcNo = 0;
  // The value last given to RequestCancel; while it is exactly 1 every clean exchange ends in
  // ErrCanceled. Never cleared by the unit. RequestCancel may come from another thread while an
  // exchange waits, so the flag is atomic (and keeps the size of the 32-bit field).
  std::atomic<int32_t> cancelRequested{0};
  // 1 after StatusInitialize; long operations count progress only then.
  int32_t progressEnabled = 0;
  // Exchanges completed, and planned (0: not yet planned), in the current long operation.
  int32_t progressDone = 0;
  int32_t progressTotal = 0;
  // First word of StatusRead; stays 12 for the life of the unit.
  uint32_t statusCode = 12;
  // The argument of the last StatusInitialize; second word of StatusRead.
  uint32_t statusArg = 0;
  // Percentage done of the current long operation, 100 when an operation ends.
  int32_t progressPercent = 0;
  // Monitoring timer written into every request header.
  uint16_t monitorTimer = 0;
  // Bytes the last frame exchange received into sendBuffer (0 until one succeeds in receiving),
  // so decoders never read past the response; see frame/frame_capacity.h.
  int32_t receivedLength = 0;

 protected:
  // Not virtual: the unit is ended through slot 0 (see HostUnit), never by delete on a base.
  ~UnitBase();
};

}  // namespace lx36

#endif
