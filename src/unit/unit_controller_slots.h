// The controller slots of a unit (controller/controller_slots.h): each answered by the unit's
// own slot.
#ifndef LX36_UNIT_UNIT_CONTROLLER_SLOTS_H
#define LX36_UNIT_UNIT_CONTROLLER_SLOTS_H

#include <cstdint>

#include "controller/controller_slots.h"

namespace lx36 {

class TelkCommandSlots;

class UnitControllerSlots final : public ControllerSlots {
 public:
  explicit UnitControllerSlots(TelkCommandSlots& unit) : unit_(&unit) {}

  UnitLink& Link() override;
  FrameSlots& Frame() override;
  uint32_t DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) override;
  uint32_t DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                       const uint16_t* values) override;
  uint32_t DeviceRandomRead(const CString* names, int32_t count, intptr_t a3, intptr_t a4, intptr_t a5,
                            uint16_t* values) override;
  uint32_t FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) override;
  uint32_t CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) override;
  uint32_t CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) override;
  uint32_t CpuAliveCheck(uint8_t* code) override;
  uint32_t CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) override;
  uint32_t CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) override;
  uint32_t CmdRemoteRun(uint16_t mode, uint16_t clearMode) override;
  uint32_t CmdRemoteStop() override;
  uint32_t CmdRemotePause(uint16_t mode) override;
  uint32_t CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes, uint8_t* data) override;
  uint32_t CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                const uint8_t* data) override;
  uint32_t CmdRemoteReset() override;
  uint32_t CmdRemoteLatchClear() override;

 private:
  TelkCommandSlots* unit_;
};

}  // namespace lx36

#endif
