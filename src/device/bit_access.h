// Single bits and device checks. A bit device is set or reset by one random bit write; a bit of
// a word device by reading the word, changing the bit and writing it back.
#ifndef LX36_DEVICE_BIT_ACCESS_H
#define LX36_DEVICE_BIT_ACCESS_H

#include <cstdint>

#include "device/device_slots.h"

namespace lx36 {

// BitDeviceON (on) and BitDeviceOFF: ErrDeviceInvalid, nothing sent, for a device that is
// neither a bit device nor a bit of a word device, or a negative number; the module's or the
// exchange's code otherwise. Progress finishes on success.
uint32_t BitDeviceSet(DeviceSlots& unit, const CString& name, bool on);

// DeviceCheck: the module's answer, with file register ranges checked and the kind rewritten
// into the access class: 1 bit, 2 word, 3 double word (digit-specified devices of 5 digits or
// more).
uint32_t DeviceCheckRead(CpuBinding cpu, DeviceCheckRecord* record);

}  // namespace lx36

#endif
