// The request that random read (0403) and monitor registration (0801) share, subcommand 0000:
// the word count, the double-word count, then a device field per point.
//
//   ASCII, after the 30-character header:  words (2) double words (2) device field (8) per point
//   Binary, after the 15-byte header:      words (1) double words (1) device field (4) per point
#ifndef LX36_DEVICE_POINT_LIST_REQUEST_H
#define LX36_DEVICE_POINT_LIST_REQUEST_H

#include <cstdint>

#include "unit/ether_unit_vora.h"

namespace lx36 {

// Random access and monitor counts are one-byte fields (two digits in ASCII).
constexpr uint32_t kPointCountMax = 0xFF;

inline bool PointCountsFit(uint32_t first, uint32_t second) {
  return first <= kPointCountMax && second <= kPointCountMax;
}

// Checks, builds and exchanges the request for names[0 .. wordPoints + doubleWordPoints) in the
// unit's frame buffer. The response carries responsePerPoint characters (bytes) per point after
// its head; on 0 they have arrived. ErrSizeInvalid for a count its field cannot carry.
uint32_t AsciiPointListExchange(EtherUnitVora& unit, const char* command, const CString* names,
                                uint16_t wordPoints, uint16_t doubleWordPoints, uint32_t responsePerPoint);
uint32_t BinaryPointListExchange(EtherUnitVora& unit, uint16_t command, const CString* names,
                                 uint16_t wordPoints, uint16_t doubleWordPoints, uint32_t responsePerPoint);

}  // namespace lx36

#endif
