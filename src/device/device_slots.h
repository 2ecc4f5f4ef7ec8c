// The unit's slots that the device operations call, and nothing more. The unit answers each with
// its own slot (unit/unit_device_slots.h), so that the form a class or a host subclass gives a
// slot is the one an operation uses; the names and arguments are the slots' own.
#ifndef LX36_DEVICE_DEVICE_SLOTS_H
#define LX36_DEVICE_DEVICE_SLOTS_H

#include <cstdint>

#include "device/device_state.h"
#include "frame/frame_slots.h"
#include "frame/unit_link.h"
#include "lx36ether/cstring.h"
#include "lx36ether/lx36ether.h"
#include "platform/port_binding.h"

namespace lx36 {

class DeviceSlots {
 public:
  virtual UnitLink& Link() = 0;
  // For the request limits of the unit's coding (frame/request_limit.h).
  virtual FrameSlots& Frame() = 0;
  virtual CpuBinding Cpu() = 0;
  virtual DeviceState& State() = 0;

  // The public operations a device operation builds on.
  virtual uint32_t DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) = 0;
  virtual uint32_t DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                               const uint16_t* values) = 0;

  // The command slots, 245 to 252 and 256.
  virtual uint32_t CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) = 0;
  virtual uint32_t CmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) = 0;
  virtual uint32_t CmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) = 0;
  virtual uint32_t CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) = 0;
  virtual uint32_t CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                 uint16_t* words) = 0;
  virtual uint32_t CmdRandomWriteWord(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                      const uint16_t* values) = 0;
  virtual uint32_t CmdMonitorRegist(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints) = 0;
  virtual uint32_t CmdMonitorRead(uint16_t points, uint16_t* raw) = 0;
  virtual uint32_t DeviceNameConvert(const CString& name, CString* code, int32_t* number, uint32_t* kind,
                                     uint32_t* radix) = 0;

 protected:
  DeviceSlots() = default;
  DeviceSlots(const DeviceSlots&) = default;
  DeviceSlots& operator=(const DeviceSlots&) = default;
  // Never deleted through this interface.
  ~DeviceSlots() = default;
};

}  // namespace lx36

#endif
