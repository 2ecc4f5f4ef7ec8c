// Random access requests: 0403 reads word points (the point-list request), 1402/0000 writes word
// points, 1402/0001 sets or resets bit points. Counts are one-byte fields, so at most 255 points
// of each form.
//
// ASCII, after the 30-character header, numbers as upper-case hexadecimal digits:
//   0403       response: a word per 4 digits
//   1402/0000  words (2) double words (2) then per point a device field (8) and its word (4)
//   1402/0001  points (2) then per point a device field (8) and "01" set or "00" reset
// Binary, after the 15-byte header:
//   0403       response: the words, little-endian
//   1402/0000  words (1) double words (1) then per point a device field (4) and its word (LE16)
//   1402/0001  points (1) then per point a device field (4) and 01 set or 00 reset
#include <cstdint>

#include "device/point_list_request.h"
#include "frame/checked_exchange.h"
#include "frame/fields.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {

uint32_t EtherUnitVora::CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                      uint16_t* words) {
  const uint32_t result = AsciiPointListExchange(*this, "0403", names, wordPoints, doubleWordPoints, 4);
  if (result != 0) return result;
  const char* data = reinterpret_cast<const char*>(sendBuffer) + kAscii.responseData;
  return HexFieldsGet(data, 4, static_cast<uint32_t>(wordPoints) + doubleWordPoints, words)
             ? 0
             : ErrResponseShort;
}

uint32_t EtherUnitVora::CmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                           uint16_t doubleWordPoints, const uint16_t* values) {
  if (!PointCountsFit(wordPoints, doubleWordPoints)) return ErrSizeInvalid;
  const uint32_t length = kAscii.header + 4 + 12u * wordPoints;
  return AsciiCheckedExchange(*this, "1402", "0000", length, kAscii.responseData,
                              [&](char* data) {
                                char* field = PutHex(PutHex(data, wordPoints, 2), doubleWordPoints, 2);
                                for (uint32_t i = 0; i < wordPoints; ++i) {
                                  DeviceFieldMake(names[i], field);
                                  field = PutHex(field + 8, values[i], 4);
                                }
                              },
                              {names, wordPoints});
}

uint32_t EtherUnitVora::CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  if (!PointCountsFit(points, 0)) return ErrSizeInvalid;
  const uint32_t length = kAscii.header + 2 + 10u * points;
  return AsciiCheckedExchange(*this, "1402", "0001", length, kAscii.responseData,
                              [&](char* data) {
                                char* field = PutHex(data, points, 2);
                                for (uint32_t i = 0; i < points; ++i) {
                                  DeviceFieldMake(names[i], field);
                                  field = PutHex(field + 8, values[i] & 0xFF, 2);
                                }
                              },
                              {names, points});
}

uint32_t EtherUnitVora::BinCmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                         uint16_t* words) {
  const uint32_t result = BinaryPointListExchange(*this, 0x0403, names, wordPoints, doubleWordPoints, 2);
  if (result != 0) return result;
  const uint32_t n = static_cast<uint32_t>(wordPoints) + doubleWordPoints;
  for (uint32_t i = 0; i < n; ++i) words[i] = GetLE16(sendBuffer + kBinary.responseData + size_t{2} * i);
  return 0;
}

uint32_t EtherUnitVora::BinCmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                              uint16_t doubleWordPoints, const uint16_t* values) {
  if (!PointCountsFit(wordPoints, doubleWordPoints)) return ErrSizeInvalid;
  const uint32_t length = kBinary.header + 2 + 6u * wordPoints;
  return BinaryCheckedExchange(
      *this, 0x1402, 0x0000, length, kBinary.responseData,
      [&](uint8_t* data) {
        data[0] = static_cast<uint8_t>(wordPoints);
        data[1] = static_cast<uint8_t>(doubleWordPoints);
        for (uint32_t i = 0; i < wordPoints; ++i) {
          uint8_t* field = data + 2 + size_t{6} * i;
          const uint32_t result = BinDeviceFieldMake(names[i], field);
          if (result != 0) return result;
          PutLE16(field + 4, values[i]);
        }
        return 0u;
      },
      BinaryExtent(length, wordPoints, kBinary.header + 2, 6));
}

uint32_t EtherUnitVora::BinCmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  if (!PointCountsFit(points, 0)) return ErrSizeInvalid;
  const uint32_t length = kBinary.header + 1 + 5u * points;
  return BinaryCheckedExchange(
      *this, 0x1402, 0x0001, length, kBinary.responseData,
      [&](uint8_t* data) {
        data[0] = static_cast<uint8_t>(points);
        for (uint32_t i = 0; i < points; ++i) {
          uint8_t* field = data + 1 + size_t{5} * i;
          const uint32_t result = BinDeviceFieldMake(names[i], field);
          if (result != 0) return result;
          field[4] = static_cast<uint8_t>(values[i]);
        }
        return 0u;
      },
      BinaryExtent(length, points, kBinary.header + 1, 5));
}

}  // namespace lx36
