// Device name lists for the driver: the caller's names as host strings, and the names of
// consecutive bit points, which random writes need one by one.
#ifndef LX36CLIENT_POINT_NAMES_H
#define LX36CLIENT_POINT_NAMES_H

#include <cstdint>
#include <string>
#include <vector>

#include "lx36cpu/cpu_support.h"
#include "lx36ether/lx36ether.h"

namespace lx36client {

// What precedes the number in name as the caller wrote it ("B" in "B01F", number 0x1F in radix
// 16): false when name does not end in number written in radix.
bool NamePrefix(const std::string& name, int32_t number, uint32_t radix, std::string* prefix);

// prefix followed by number in radix, upper-case digits without leading zeros.
std::string PointName(const std::string& prefix, int64_t number, uint32_t radix);

// False when a name is null or memory ran out.
bool NamesOf(const char* const* devices, int32_t count, std::vector<CString>* names);

// The names of count consecutive points of the bit device named by device ("X1F", 3 points:
// X1F, X20, X21), written in the radix the CPU-support module reports for it. 0, the module's
// refusal, ErrDeviceInvalid for anything but a plain bit device, or ErrSizeInvalid when the
// numbers would pass 2^31.
uint32_t BitPointNames(Lx36CpuDeviceConvertFn convert, CpuModule* cpu, const char* device, int32_t count,
                       std::vector<CString>* names);

}  // namespace lx36client

#endif
