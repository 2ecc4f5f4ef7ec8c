// DeviceMonitorRegist and DeviceMonitorRead. The controller keeps the registered device list;
// the unit keeps (DeviceState), per registered word, the entry type that turns the word into a
// value.
#ifndef LX36_DEVICE_MONITOR_ACCESS_H
#define LX36_DEVICE_MONITOR_ACCESS_H

#include <cstdint>

#include "device/device_slots.h"

namespace lx36 {

// Registers count devices (a digit-specified device takes a word per 4 digits); *limit is the
// entries one registration may hold (at most 96), also for count 0, which registers nothing.
// The list in force is replaced only when the controller accepts the new one. Each name is parsed
// once. wordsOnly (the network-module variant): ErrSizeInvalid at once for a negative count, and
// ErrDeviceInvalid for a name that is not a word device.
uint32_t MonitorDevicesRegist(DeviceSlots& unit, const char* const* names, int32_t* limit, int32_t count,
                              bool wordsOnly = false);

// Reads the registered words and stores one value per entry that yields one, their count at
// *points. ErrMonitorNotRegistered before a registration.
uint32_t MonitorDevicesRead(DeviceSlots& unit, int32_t* points, uint16_t* values);

}  // namespace lx36

#endif
