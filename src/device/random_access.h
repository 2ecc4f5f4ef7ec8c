// DeviceRandomRead and DeviceRandomWrite: a list of single devices of every kind (bit, word, file
// register, bit of a word, digit-specified), each named by the host, in as few requests as the
// limits allow.
#ifndef LX36_DEVICE_RANDOM_ACCESS_H
#define LX36_DEVICE_RANDOM_ACCESS_H

#include <cstdint>

#include "device/device_slots.h"

namespace lx36 {

// One value per device (two for 5 to 8 digits) into values; ErrSizeInvalid for count <= 0.
uint32_t RandomDevicesRead(DeviceSlots& unit, const CString* names, int32_t count, uint16_t* values);

// One value per device (two for 5 to 8 digits) from values, bits and words in alternating
// requests; ErrSizeInvalid for count <= 0.
uint32_t RandomDevicesWrite(DeviceSlots& unit, const CString* names, int32_t count, const uint16_t* values);

}  // namespace lx36

#endif
