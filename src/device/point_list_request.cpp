/*
 * Builds and sends requests made of two point counts followed by one device field per point, in
 * ASCII or binary coding. Each function works out the request and response lengths from the number
 * of points, then hands an exchange helper a callback that fills in the data part.
 */
#include "device/point_list_request.h"

#include "frame/checked_exchange.h"
#include "frame/fields.h"

namespace lx36 {

uint32_t AsciiPointListExchange(EtherUnitVora& unit, const char* command, const CString* names,
                                uint16_t wordPoints, uint16_t doubleWordPoints, uint32_t responsePerPoint) {
  if (!PointCountsFit(wordPoints, doubleWordPoints)) return ErrSizeInvalid;
  const uint32_t n = static_cast<uint32_t>(wordPoints) + doubleWordPoints;
  // Two 2-digit counts take 4 characters and each device field 8: 3 points make the header plus
  // 28.
  const uint32_t length = kAscii.header + 4 + 8 * n;
  return AsciiCheckedExchange(unit, command, "0000", length, kAscii.responseData + responsePerPoint * n,
                              [&](char* data) {
                                char* field = PutHex(PutHex(data, wordPoints, 2), doubleWordPoints, 2);
                                for (uint32_t i = 0; i < n; ++i, field += 8)
                                  unit.DeviceFieldMake(names[i], field);
                              },
                              {names, n});
}

uint32_t BinaryPointListExchange(EtherUnitVora& unit, uint16_t command, const CString* names,
                                 uint16_t wordPoints, uint16_t doubleWordPoints, uint32_t responsePerPoint) {
  if (!PointCountsFit(wordPoints, doubleWordPoints)) return ErrSizeInvalid;
  const uint32_t n = static_cast<uint32_t>(wordPoints) + doubleWordPoints;
  const uint32_t length = kBinary.header + 2 + 4 * n;
  return BinaryCheckedExchange(
      unit, command, 0x0000, length, kBinary.responseData + responsePerPoint * n,
      [&](uint8_t* data) {
        // Narrowing to one byte would turn 256 into 0, which is why the counts are checked first.
        data[0] = static_cast<uint8_t>(wordPoints);
        data[1] = static_cast<uint8_t>(doubleWordPoints);
        for (uint32_t i = 0; i < n; ++i) {
          const uint32_t result = unit.BinDeviceFieldMake(names[i], data + 2 + size_t{4} * i);
          if (result != 0) return result;
        }
        // Unsigned, so that both returns of the lambda deduce the same type.
        return 0u;
      },
      BinaryExtent(length, n, kBinary.header + 2, 4));
}

}  // namespace lx36
