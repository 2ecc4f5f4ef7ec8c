#ifndef LX36_FRAME_POINT_NAME_H
#define LX36_FRAME_POINT_NAME_H

#include <cstdint>

#include "lx36ether/cstring.h"

namespace lx36 {

// The point name of one device: the device code text followed by number in radix (10 or 16;
// callers pass 16 for file registers), upper-case digits, no leading zeros, no sign. False when
// memory ran out.
bool PointNameMake(const CString& code, uint32_t number, uint32_t radix, CString* pointName);

}  // namespace lx36

#endif
