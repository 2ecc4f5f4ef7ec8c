// The unit's slots that the controller operations call, and nothing more. The unit answers each
// with its own slot (unit/unit_controller_slots.h), so that the form a class or a host subclass
// gives a slot is the one an operation uses; the names and arguments are the slots' own.
#ifndef LX36_CONTROLLER_CONTROLLER_SLOTS_H
#define LX36_CONTROLLER_CONTROLLER_SLOTS_H

#include <cstdint>

#include "frame/frame_slots.h"
#include "frame/unit_link.h"
#include "lx36ether/cstring.h"

namespace lx36 {

class ControllerSlots {
 public:
  virtual UnitLink& Link() = 0;
  // For the request limits of the unit's coding (frame/request_limit.h).
  virtual FrameSlots& Frame() = 0;

  // The public operations a controller operation builds on: special devices, the fault history
  // file.
  virtual uint32_t DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) = 0;
  virtual uint32_t DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                               const uint16_t* values) = 0;
  virtual uint32_t DeviceRandomRead(const CString* names, int32_t count, intptr_t a3, intptr_t a4,
                                    intptr_t a5, uint16_t* values) = 0;
  virtual uint32_t FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) = 0;

  // The command slots 245 and 248 (one bit read, special bits pulsed).
  virtual uint32_t CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) = 0;
  virtual uint32_t CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) = 0;

  // The protected slots 268 to 277.
  virtual uint32_t CpuAliveCheck(uint8_t* code) = 0;
  virtual uint32_t CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) = 0;
  virtual uint32_t CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) = 0;
  virtual uint32_t CmdRemoteRun(uint16_t mode, uint16_t clearMode) = 0;
  virtual uint32_t CmdRemoteStop() = 0;
  virtual uint32_t CmdRemotePause(uint16_t mode) = 0;
  virtual uint32_t CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes, uint8_t* data) = 0;
  virtual uint32_t CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                        const uint8_t* data) = 0;
  virtual uint32_t CmdRemoteReset() = 0;
  virtual uint32_t CmdRemoteLatchClear() = 0;

 protected:
  ControllerSlots() = default;
  ControllerSlots(const ControllerSlots&) = default;
  ControllerSlots& operator=(const ControllerSlots&) = default;
  // Never deleted through this interface.
  ~ControllerSlots() = default;
};

}  // namespace lx36

#endif
