// The controller command slots 268 to 277 of both codings: each a forwarder over src/controller.
#include "controller/breakdown_history.h"
#include "controller/buffer_commands.h"
#include "controller/buffer_memory.h"
#include "controller/clock.h"
#include "controller/identification.h"
#include "controller/remote_commands.h"
#include "controller/remote_operations.h"
#include "frame/codec.h"
#include "unit/telk_command_slots.h"

namespace lx36 {

TelkCommandSlots::TelkCommandSlots(CpuModule* cpuModuleRecord, uint32_t hostValue,
                                   PortModule* portModuleRecord)
    : VoraCommandSlots(cpuModuleRecord, hostValue, portModuleRecord) {}

uint32_t TelkCommandSlots::CpuAliveCheck(uint8_t* code) { return CpuAliveRead(Controller(), code); }

// The command slots, in the unit's coding.
uint32_t TelkCommandSlots::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) {
  return InUnitCoding(Frame(),
                      [&](const auto& codec) { return BufferMemoryRead(codec, address, points, values); });
}
uint32_t TelkCommandSlots::CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) {
  return InUnitCoding(Frame(),
                      [&](const auto& codec) { return BufferMemoryWrite(codec, address, points, values); });
}
uint32_t TelkCommandSlots::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes,
                                               uint8_t* data) {
  return InUnitCoding(
      Frame(), [&](const auto& codec) { return ModuleBufferRead(codec, module, address, bytes, data); });
}
uint32_t TelkCommandSlots::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                                const uint8_t* data) {
  return InUnitCoding(
      Frame(), [&](const auto& codec) { return ModuleBufferWrite(codec, module, address, bytes, data); });
}
uint32_t TelkCommandSlots::CmdRemoteRun(uint16_t mode, uint16_t clearMode) {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemoteRunCommand(codec, mode, clearMode); });
}
uint32_t TelkCommandSlots::CmdRemoteStop() {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemoteStopCommand(codec); });
}
uint32_t TelkCommandSlots::CmdRemotePause(uint16_t mode) {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemotePauseCommand(codec, mode); });
}
uint32_t TelkCommandSlots::CmdRemoteReset() {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemoteResetCommand(codec); });
}
uint32_t TelkCommandSlots::CmdRemoteLatchClear() {
  return InUnitCoding(Frame(), [&](const auto& codec) { return RemoteLatchClearCommand(codec); });
}

}  // namespace lx36
