#ifndef LX36_DEVICE_RANDOM_DEVICES_H
#define LX36_DEVICE_RANDOM_DEVICES_H

#include <cstdint>

#include "device/device_address.h"
#include "device/device_slots.h"

namespace lx36 {

// Kinds that take one point: bit device, word device, file register, bit of a word device.
bool IsSingleKind(uint32_t kind);

// Converts every name, in order; the first refusal is returned.
uint32_t ConvertAll(DeviceSlots& unit, const CString* names, int32_t count, DeviceAddress* devices);

// Negative numbers (ErrDeviceInvalid), and digit-specified devices whose last bit is beyond 32
// bits (ErrSizeInvalid), cannot be addressed by any request.
uint32_t CheckAddress(const DeviceAddress& device);

}  // namespace lx36

#endif
