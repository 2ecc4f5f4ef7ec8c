// The network-module variant's device rules: word devices only, and identification by reading
// "W0".
#ifndef LX36_DEVICE_WORD_DEVICES_H
#define LX36_DEVICE_WORD_DEVICES_H

#include <cstdint>

#include "device/device_slots.h"

namespace lx36 {

// 0 for a word device; ErrDeviceInvalid for any other kind; the module's code when it refuses
// the name.
uint32_t WordDeviceCheck(DeviceSlots& unit, const CString& name);
// Every block a word device; ErrSizeInvalid for no blocks.
uint32_t WordBlocksCheck(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks);
// Every name a word device; ErrSizeInvalid for a negative count.
uint32_t WordNamesCheck(DeviceSlots& unit, const char* const* names, int32_t count);
// DeviceCheck of the variant: the module's answer, word devices only, the kind left as the
// module reported it.
uint32_t WordDeviceCheckRead(CpuBinding cpu, DeviceCheckRecord* record);
// Confirmation of the variant: "W0" read through the unit's DeviceRead, then CPU type 40 and the
// module's model name.
uint32_t NetworkModuleConfirm(DeviceSlots& unit, uint32_t* code, char* model);

}  // namespace lx36

#endif
