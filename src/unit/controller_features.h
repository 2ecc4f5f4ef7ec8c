#ifndef LX36_UNIT_CONTROLLER_FEATURES_H
#define LX36_UNIT_CONTROLLER_FEATURES_H

#include <cstdint>

#include "controller/breakdown_history.h"
#include "controller/buffer_memory.h"
#include "controller/clock.h"
#include "controller/identification.h"
#include "controller/remote_operations.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {

// The controller-service feature sets a unit class lists (unit/unit_assembly.h). Each is a
// template over a slot table with controller slots (TelkCommandSlots); every member is a
// one-line forwarder over controller/.

// The controller's identification, status, error information and fault history.
template <typename Slots>
class ControllerIdentification : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides.
  uint32_t Confirmation(intptr_t /*first*/, uint32_t* code, char* model) override {
    return ConfirmationRead(this->Controller(), code, model);
  }
  uint32_t StatusInformationRead(void* statusRecord) override {
    return StatusRecordRead(this->Controller(), statusRecord);
  }
  uint32_t ErrorInformationRead(int32_t* size, uint16_t* block) override {
    return ErrorBlockRead(this->Controller(), size, block);
  }
  uint32_t BreakdownHistoryRead(int32_t drive, const char* name, int32_t* size, void* buffer) override {
    return FaultHistoryRead(this->Controller(), drive, name, size, buffer);
  }
};

// Remote run, stop, pause, reset and latch clear.
template <typename Slots>
class RemoteOperations : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides.
  uint32_t RemoteRun(const void* record) override {
    return RemoteOperationSend(this->Controller(), RemoteOperation::kRun, record);
  }
  uint32_t RemoteStop(const void* record) override {
    return RemoteOperationSend(this->Controller(), RemoteOperation::kStop, record);
  }
  uint32_t RemotePause(const void* record) override {
    return RemoteOperationSend(this->Controller(), RemoteOperation::kPause, record);
  }
  uint32_t RemoteReset(const void* record) override {
    return RemoteOperationSend(this->Controller(), RemoteOperation::kReset, record);
  }
  uint32_t RemoteLatchClear(const void* record) override {
    return RemoteOperationSend(this->Controller(), RemoteOperation::kLatchClear, record);
  }
};

// Reading and setting the controller's clock.
template <typename Slots>
class ClockAccess : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides.
  uint32_t ClockDataRead(ClockRecord* clock) override { return ClockRead(this->Controller(), clock); }
  uint32_t ClockDataWrite(const ClockRecord* clock, int32_t zero, intptr_t /*a3*/) override {
    return ClockWrite(this->Controller(), clock, zero);
  }
};

// The buffer memory and the intelligent modules' data.
template <typename Slots>
class BufferMemoryAccess : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides.
  uint32_t BufferRead(int32_t address, int32_t count, uint16_t* values) override {
    return BufferRunRead(this->Controller(), address, count, values);
  }
  uint32_t BufferWrite(int32_t address, int32_t count, const uint16_t* values) override {
    return BufferRunWrite(this->Controller(), address, count, values);
  }
  uint32_t SpecialUnitDataRead(int32_t module, int32_t address, int32_t count, void* data) override {
    return ModuleDataRead(this->Controller(), module, address, count, data);
  }
  uint32_t SpecialUnitDataWrite(int32_t module, int32_t address, int32_t count, const void* data) override {
    return ModuleDataWrite(this->Controller(), module, address, count, data);
  }
};

}  // namespace lx36

#endif
