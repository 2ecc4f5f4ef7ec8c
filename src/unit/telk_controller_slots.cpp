// The controller slots of both Telk classes: each a forwarder over src/controller.
#include "controller/breakdown_history.h"
#include "controller/buffer_commands.h"
#include "controller/buffer_memory.h"
#include "controller/clock.h"
#include "controller/identification.h"
#include "controller/remote_commands.h"
#include "controller/remote_operations.h"
#include "frame/codec.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {

uint32_t EtherUnitTelk::Confirmation(intptr_t /*first*/, uint32_t* code, char* model) {
  return ConfirmationRead(Controller(), code, model);
}
uint32_t EtherUnitTelk::StatusInformationRead(void* statusRecord) {
  return StatusRecordRead(Controller(), statusRecord);
}
uint32_t EtherUnitTelk::ErrorInformationRead(int32_t* size, uint16_t* block) {
  return ErrorBlockRead(Controller(), size, block);
}
uint32_t EtherUnitTelk::CpuAliveCheck(uint8_t* code) { return CpuAliveRead(Controller(), code); }

uint32_t EtherUnitTelk::RemoteRun(const void* record) {
  return RemoteOperationSend(Controller(), RemoteOperation::kRun, record);
}
uint32_t EtherUnitTelk::RemoteStop(const void* record) {
  return RemoteOperationSend(Controller(), RemoteOperation::kStop, record);
}
uint32_t EtherUnitTelk::RemotePause(const void* record) {
  return RemoteOperationSend(Controller(), RemoteOperation::kPause, record);
}
uint32_t EtherUnitTelk::RemoteReset(const void* record) {
  return RemoteOperationSend(Controller(), RemoteOperation::kReset, record);
}
uint32_t EtherUnitTelk::RemoteLatchClear(const void* record) {
  return RemoteOperationSend(Controller(), RemoteOperation::kLatchClear, record);
}

uint32_t EtherUnitTelk::ClockDataRead(ClockRecord* clock) { return ClockRead(Controller(), clock); }
uint32_t EtherUnitTelk::ClockDataWrite(const ClockRecord* clock, int32_t zero, intptr_t /*a3*/) {
  return ClockWrite(Controller(), clock, zero);
}

uint32_t EtherUnitTelk::BufferRead(int32_t address, int32_t count, uint16_t* values) {
  return BufferRunRead(Controller(), address, count, values);
}
uint32_t EtherUnitTelk::BufferWrite(int32_t address, int32_t count, const uint16_t* values) {
  return BufferRunWrite(Controller(), address, count, values);
}
uint32_t EtherUnitTelk::SpecialUnitDataRead(int32_t module, int32_t address, int32_t count, void* data) {
  return ModuleDataRead(Controller(), module, address, count, data);
}
uint32_t EtherUnitTelk::SpecialUnitDataWrite(int32_t module, int32_t address, int32_t count,
                                             const void* data) {
  return ModuleDataWrite(Controller(), module, address, count, data);
}

uint32_t EtherUnitTelk::BreakdownHistoryRead(int32_t drive, const char* name, int32_t* size, void* buffer) {
  return FaultHistoryRead(Controller(), drive, name, size, buffer);
}

// The command slots, in the unit's coding.
uint32_t EtherUnitTelk::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) {
  return InUnitCoding(Frame(),
                      [&](const auto& codec) { return BufferMemoryRead(codec, address, points, values); });
}
uint32_t EtherUnitTelk::CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) {
  return InUnitCoding(Frame(),
                      [&](const auto& codec) { return BufferMemoryWrite(codec, address, points, values); });
}
uint32_t EtherUnitTelk::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes,
                                            uint8_t* data) {
  return InUnitCoding(
      Frame(), [&](const auto& codec) { return ModuleBufferRead(codec, module, address, bytes, data); });
}
uint32_t EtherUnitTelk::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                             const uint8_t* data) {
  return InUnitCoding(
      Frame(), [&](const auto& codec) { return ModuleBufferWrite(codec, module, address, bytes, data); });
}
uint32_t EtherUnitTelk::CmdRemoteRun(uint16_t mode, uint16_t clearMode) {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemoteRunCommand(codec, mode, clearMode); });
}
uint32_t EtherUnitTelk::CmdRemoteStop() {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemoteStopCommand(codec); });
}
uint32_t EtherUnitTelk::CmdRemotePause(uint16_t mode) {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemotePauseCommand(codec, mode); });
}
uint32_t EtherUnitTelk::CmdRemoteReset() {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemoteResetCommand(codec); });
}
uint32_t EtherUnitTelk::CmdRemoteLatchClear() {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemoteLatchClearCommand(codec); });
}

}  // namespace lx36
