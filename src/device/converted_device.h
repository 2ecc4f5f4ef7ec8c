#ifndef LX36_DEVICE_CONVERTED_DEVICE_H
#define LX36_DEVICE_CONVERTED_DEVICE_H

#include <cstdint>

#include "device/device_slots.h"
#include "lx36ether/cstring.h"

namespace lx36 {

// What DeviceNameConvert reports for one device name.
struct ConvertedDevice {
  CString code;
  int32_t number = 0;
  uint32_t kind = 0;
  uint32_t radix = 10;
};

// Converts name through the unit's own DeviceNameConvert slot; its code is returned unchanged.
uint32_t ConvertDevice(DeviceSlots& unit, const CString& name, ConvertedDevice* out);

// The point name of device number `number` of the converted device's type: the code text, then
// the number in the reported radix (hexadecimal for file registers). number must lie in 0 to
// 0xFFFFFFFF. 0, or ErrNoMemory.
uint32_t DevicePointName(const ConvertedDevice& device, int64_t number, CString* pointName);

// The run of count file registers from serial number, named name: ErrSizeInvalid when it ends
// beyond the last file register, or, named by block ("R" or "ER", either case), beyond its block.
// 0 otherwise.
uint32_t FileRegisterRunCheck(const CString& name, int64_t number, int64_t count);

}  // namespace lx36

#endif
