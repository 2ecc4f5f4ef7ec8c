// The device slots of a unit (device/device_slots.h): each answered by the unit's own slot.
#ifndef LX36_UNIT_UNIT_DEVICE_SLOTS_H
#define LX36_UNIT_UNIT_DEVICE_SLOTS_H

#include <cstdint>

#include "device/device_slots.h"

namespace lx36 {

class VoraCommandSlots;

class UnitDeviceSlots final : public DeviceSlots {
 public:
  explicit UnitDeviceSlots(VoraCommandSlots& unit) : unit_(&unit) {}

  UnitLink& Link() override;
  FrameSlots& Frame() override;
  CpuBinding Cpu() override;
  DeviceState& State() override;
  uint32_t DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) override;
  uint32_t DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                       const uint16_t* values) override;
  uint32_t CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) override;
  uint32_t CmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) override;
  uint32_t CmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) override;
  uint32_t CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) override;
  uint32_t CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                         uint16_t* words) override;
  uint32_t CmdRandomWriteWord(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                              const uint16_t* values) override;
  uint32_t CmdMonitorRegist(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints) override;
  uint32_t CmdMonitorRead(uint16_t points, uint16_t* raw) override;
  uint32_t DeviceNameConvert(const CString& name, CString* code, int32_t* number, uint32_t* kind,
                             uint32_t* radix) override;

 private:
  VoraCommandSlots* unit_;
};

}  // namespace lx36

#endif
