#include "unit/unit_device_slots.h"

#include "unit/vora_command_slots.h"

namespace lx36 {

UnitLink& UnitDeviceSlots::Link() { return unit_->Link(); }
FrameSlots& UnitDeviceSlots::Frame() { return unit_->Frame(); }
CpuBinding UnitDeviceSlots::Cpu() { return unit_->Cpu(); }
DeviceState& UnitDeviceSlots::State() { return *unit_; }
uint32_t UnitDeviceSlots::DeviceRead(const CString* name, int32_t count, int32_t* countOut,
                                     uint16_t* values) {
  return unit_->DeviceRead(name, count, countOut, values);
}
uint32_t UnitDeviceSlots::DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                                      const uint16_t* values) {
  return unit_->DeviceWrite(name, count, countOut, values);
}
uint32_t UnitDeviceSlots::CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  return unit_->CmdBatchReadBit(pointName, n, values);
}
uint32_t UnitDeviceSlots::CmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) {
  return unit_->CmdBatchReadWord(pointName, n, values);
}
uint32_t UnitDeviceSlots::CmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) {
  return unit_->CmdBatchWriteWord(pointName, n, values);
}
uint32_t UnitDeviceSlots::CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  return unit_->CmdRandomWriteBit(names, points, values);
}
uint32_t UnitDeviceSlots::CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                        uint16_t* words) {
  return unit_->CmdRandomRead(names, wordPoints, doubleWordPoints, words);
}
uint32_t UnitDeviceSlots::CmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                             uint16_t doubleWordPoints, const uint16_t* values) {
  return unit_->CmdRandomWriteWord(names, wordPoints, doubleWordPoints, values);
}
uint32_t UnitDeviceSlots::CmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                           uint16_t doubleWordPoints) {
  return unit_->CmdMonitorRegist(names, wordPoints, doubleWordPoints);
}
uint32_t UnitDeviceSlots::CmdMonitorRead(uint16_t points, uint16_t* raw) {
  return unit_->CmdMonitorRead(points, raw);
}
uint32_t UnitDeviceSlots::DeviceNameConvert(const CString& name, CString* code, int32_t* number,
                                            uint32_t* kind, uint32_t* radix) {
  return unit_->DeviceNameConvert(name, code, number, kind, radix);
}

}  // namespace lx36
