#ifndef LX36_DEVICE_DEVICE_ADDRESS_H
#define LX36_DEVICE_DEVICE_ADDRESS_H

#include <cstdint>

#include "device/device_slots.h"
#include "lx36ether/cstring.h"

namespace lx36 {

// A device inside the driver: a host's device name parsed once, by the CPU-support module through
// the unit's own DeviceNameConvert slot, into its kind (LX36_DEVICE_KIND_LIST), code text and
// number (with the radix the number is written in). The command slots take point names, so an
// address becomes one (PointNameOf) only where a request is built.
struct DeviceAddress {
  uint32_t kind = 0;
  CString code;
  int32_t number = 0;
  uint32_t radix = 10;
};

// Parses name through the unit's DeviceNameConvert slot; its code is returned unchanged.
uint32_t DeviceAddressParse(DeviceSlots& unit, const CString& name, DeviceAddress* out);

// DeviceKindGet (slot 244): the access class (DeviceKindAccessClass) of name's kind, parsed
// through the unit's slot 256; the module's code when it refuses the name.
uint32_t DeviceAccessClassOf(DeviceSlots& unit, const CString& name, uint32_t* accessClass);

// The point name of device number `number` of the address's device type: the code text, then
// the number in the reported radix (hexadecimal for file registers). number must lie in 0 to
// 0xFFFFFFFF. 0, or ErrNoMemory.
uint32_t PointNameOf(const DeviceAddress& device, int64_t number, CString* pointName);

// The run of count file registers from serial number, named name: ErrSizeInvalid when it ends
// beyond the last file register, or, named by block ("R" or "ER", either case), beyond its block.
// 0 otherwise.
uint32_t FileRegisterRunCheck(const CString& name, int64_t number, int64_t count);

}  // namespace lx36

#endif
