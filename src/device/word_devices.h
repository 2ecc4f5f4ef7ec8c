// The network-module variant's device rules: word devices only, and identification by reading
// "W0".
#ifndef LX36_DEVICE_WORD_DEVICES_H
#define LX36_DEVICE_WORD_DEVICES_H

#include <cstdint>

#include "device/device_slots.h"

namespace lx36 {

// DeviceRead, DeviceWrite, DeviceMemoryRead and DeviceMemoryWrite of the variant: each name
// parsed once and refused (ErrDeviceInvalid, nothing sent, *countOut untouched) unless it is a
// word device, and for the block lists ErrSizeInvalid for no blocks, before the common checks
// (device/batch_access.h).
uint32_t WordRunRead(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut,
                     uint16_t* values);
uint32_t WordRunWrite(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut,
                      const uint16_t* values);
uint32_t WordBlocksRead(DeviceSlots& unit, int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                        uint16_t* values);
uint32_t WordBlocksWrite(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks,
                         const uint16_t* values);
// DeviceCheck of the variant: the module's answer, word devices only, the kind left as the
// module reported it.
uint32_t WordDeviceCheckRead(CpuBinding cpu, DeviceCheckRecord* record);
// Confirmation of the variant: "W0" read through the unit's DeviceRead, then CPU type 40 and the
// module's model name.
uint32_t NetworkModuleConfirm(DeviceSlots& unit, uint32_t* code, char* model);

}  // namespace lx36

#endif
