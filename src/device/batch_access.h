// Runs of consecutive words: DeviceRead, DeviceWrite and their block-list forms. A run longer
// than one request is sent end first, each request's words going straight to or from their
// place in the caller's array.
#ifndef LX36_DEVICE_BATCH_ACCESS_H
#define LX36_DEVICE_BATCH_ACCESS_H

#include <cstdint>

#include "device/device_address.h"
#include "device/device_slots.h"

namespace lx36 {

// DeviceRead and DeviceWrite: count words from the named device on (16 bits a word for a bit
// device). *countOut is count. Refused before anything is sent: ErrDeviceInvalid for a
// digit-specified device, a bit of a word or a negative number; ErrSizeInvalid for a count
// below 1, a file register run beyond its end, or a last number beyond 32 bits.
uint32_t RunRead(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut, uint16_t* values);
uint32_t RunWrite(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut,
                  const uint16_t* values);
// The same for a name already parsed into device.
uint32_t RunReadAt(DeviceSlots& unit, const CString& name, const DeviceAddress& device, int32_t count,
                   int32_t* countOut, uint16_t* values);
uint32_t RunWriteAt(DeviceSlots& unit, const CString& name, const DeviceAddress& device, int32_t count,
                    int32_t* countOut, const uint16_t* values);

// DeviceMemoryRead and DeviceMemoryWrite: the blocks in turn, their words one after another in
// values. Every block is checked first (a double word device is refused too); the read stores
// the total size in bytes at *totalBytes and sends nothing when values is null. Each block is
// parsed once; parsed, when given, holds every block's address already (otherwise storage for
// them is taken, ErrNoMemory when there is none).
uint32_t BlocksRead(DeviceSlots& unit, int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                    uint16_t* values, const DeviceAddress* parsed = nullptr);
uint32_t BlocksWrite(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks, const uint16_t* values,
                     const DeviceAddress* parsed = nullptr);

}  // namespace lx36

#endif
