// Placeholder: answers ErrUnsupported until this area is built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitVora::DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::DeviceWrite(const CString* name, int32_t count, int32_t* countOut, const uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::DeviceMemoryRead(int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks, uint16_t* values) { return ErrUnsupported; }
uint32_t EtherUnitVora::DeviceMemoryWrite(int32_t blockCount, const DeviceBlock* blocks, const uint16_t* values) { return ErrUnsupported; }
#pragma GCC diagnostic pop

}  // namespace lx36
