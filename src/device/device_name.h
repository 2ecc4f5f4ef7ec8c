// A host's device name as the CPU-support module parses it.
#ifndef LX36_DEVICE_DEVICE_NAME_H
#define LX36_DEVICE_DEVICE_NAME_H

#include <cstdint>

#include "lx36ether/cstring.h"
#include "platform/port_binding.h"

namespace lx36 {

// The module's parse of name: its code text at *code, number, kind (LX36_DEVICE_KIND_LIST) and
// radix. ErrNoMemory, the module not called, when *code is the out-of-memory marker (the module
// assigns the code text by freeing what it holds, which the marker must never reach); otherwise
// the module's code as it is.
uint32_t DeviceNameParse(CpuBinding cpu, const CString& name, CString* code, int32_t* number, uint32_t* kind,
                         uint32_t* radix);

}  // namespace lx36

#endif
