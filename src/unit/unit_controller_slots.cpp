#include "unit/unit_controller_slots.h"

#include "unit/telk_command_slots.h"

namespace lx36 {

UnitLink& UnitControllerSlots::Link() { return unit_->Link(); }
FrameSlots& UnitControllerSlots::Frame() { return unit_->Frame(); }
uint32_t UnitControllerSlots::DeviceRead(const CString* name, int32_t count, int32_t* countOut,
                                         uint16_t* values) {
  return unit_->DeviceRead(name, count, countOut, values);
}
uint32_t UnitControllerSlots::DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                                          const uint16_t* values) {
  return unit_->DeviceWrite(name, count, countOut, values);
}
uint32_t UnitControllerSlots::DeviceRandomRead(const CString* names, int32_t count, intptr_t a3, intptr_t a4,
                                               intptr_t a5, uint16_t* values) {
  return unit_->DeviceRandomRead(names, count, a3, a4, a5, values);
}
uint32_t UnitControllerSlots::FileRead(int32_t drive, const char* name, int32_t type, int32_t* size,
                                       void* buffer) {
  return unit_->FileRead(drive, name, type, size, buffer);
}
uint32_t UnitControllerSlots::CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  return unit_->CmdBatchReadBit(pointName, n, values);
}
uint32_t UnitControllerSlots::CmdRandomWriteBit(const CString* names, uint16_t points,
                                                const uint16_t* values) {
  return unit_->CmdRandomWriteBit(names, points, values);
}
uint32_t UnitControllerSlots::CpuAliveCheck(uint8_t* code) { return unit_->CpuAliveCheck(code); }
uint32_t UnitControllerSlots::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) {
  return unit_->CmdBufferMemoryRead(address, points, values);
}
uint32_t UnitControllerSlots::CmdBufferMemoryWrite(uint32_t address, uint16_t points,
                                                   const uint16_t* values) {
  return unit_->CmdBufferMemoryWrite(address, points, values);
}
uint32_t UnitControllerSlots::CmdRemoteRun(uint16_t mode, uint16_t clearMode) {
  return unit_->CmdRemoteRun(mode, clearMode);
}
uint32_t UnitControllerSlots::CmdRemoteStop() { return unit_->CmdRemoteStop(); }
uint32_t UnitControllerSlots::CmdRemotePause(uint16_t mode) { return unit_->CmdRemotePause(mode); }
uint32_t UnitControllerSlots::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes,
                                                  uint8_t* data) {
  return unit_->CmdModuleBufferRead(module, address, bytes, data);
}
uint32_t UnitControllerSlots::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                                   const uint8_t* data) {
  return unit_->CmdModuleBufferWrite(module, address, bytes, data);
}
uint32_t UnitControllerSlots::CmdRemoteReset() { return unit_->CmdRemoteReset(); }
uint32_t UnitControllerSlots::CmdRemoteLatchClear() { return unit_->CmdRemoteLatchClear(); }

}  // namespace lx36
