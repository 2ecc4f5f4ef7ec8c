// Random access requests: 0403 reads word points, 1402/0000 writes word points, 1402/0001 sets
// or resets bit points, subcommand as given. Counts are one-byte fields, so at most 255 points
// of each form.
//
// ASCII, after the 30-character header, numbers as upper-case hexadecimal digits:
//   0403       words (2) double words (2) then a device field (8) per point
//              response: a word per 4 digits
//   1402/0000  words (2) double words (2) then per point a device field (8) and its word (4)
//   1402/0001  points (2) then per point a device field (8) and "01" set or "00" reset
// Binary, after the 15-byte header:
//   0403       words (1) double words (1) then a device field (4) per point
//              response: the words, little-endian
//   1402/0000  words (1) double words (1) then per point a device field (4) and its word (LE16)
//   1402/0001  points (1) then per point a device field (4) and 01 set or 00 reset
#include <cstdint>

#include "frame/device_field.h"
#include "frame/fields.h"
#include "frame/frame_capacity.h"
#include "frame/frame_layout.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {
namespace {

constexpr uint32_t kAsciiData = kAscii.header;
constexpr uint32_t kAsciiReply = kAscii.responseData;
constexpr uint32_t kBinaryData = kBinary.header;
constexpr uint32_t kBinaryReply = kBinary.responseData;
constexpr uint32_t kCountFieldMax = 0xFF;

char* AsciiFrame(UnitBase& unit) { return reinterpret_cast<char*>(unit.sendBuffer); }

bool CountsFit(uint32_t first, uint32_t second) { return first <= kCountFieldMax && second <= kCountFieldMax; }

}  // namespace

uint32_t EtherUnitVora::CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                      uint16_t* words) {
  if (!CountsFit(wordPoints, doubleWordPoints)) return ErrSizeInvalid;
  const uint32_t n = static_cast<uint32_t>(wordPoints) + doubleWordPoints;
  const uint32_t length = kAsciiData + 4 + 8 * n;
  const uint32_t reply = kAsciiReply + 4 * n;
  uint32_t result = FrameRoomCheck(*this, length, reply);
  if (result == 0) result = DeviceFieldsCheck(names, n);
  if (result != 0) return result;
  FrameHeaderMake(DataLength(kAscii, length), "0403", "0000");
  char* field = PutHex(PutHex(AsciiFrame(*this) + kAsciiData, wordPoints, 2), doubleWordPoints, 2);
  for (uint32_t i = 0; i < n; ++i, field += 8) DeviceFieldMake(names[i], field);
  result = FrameExchange(static_cast<int32_t>(length));
  if (result == 0) result = ResponseCoverCheck(*this, reply);
  if (result != 0) return result;
  return HexFieldsGet(AsciiFrame(*this) + kAsciiReply, 4, n, words) ? 0 : ErrResponseShort;
}

uint32_t EtherUnitVora::CmdRandomWriteWord(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                           const uint16_t* values) {
  if (!CountsFit(wordPoints, doubleWordPoints)) return ErrSizeInvalid;
  const uint32_t length = kAsciiData + 4 + 12u * wordPoints;
  uint32_t result = FrameRoomCheck(*this, length, kAsciiReply);
  if (result == 0) result = DeviceFieldsCheck(names, wordPoints);
  if (result != 0) return result;
  FrameHeaderMake(DataLength(kAscii, length), "1402", "0000");
  char* field = PutHex(PutHex(AsciiFrame(*this) + kAsciiData, wordPoints, 2), doubleWordPoints, 2);
  for (uint32_t i = 0; i < wordPoints; ++i) {
    DeviceFieldMake(names[i], field);
    field = PutHex(field + 8, values[i], 4);
  }
  return FrameExchange(static_cast<int32_t>(length));
}

uint32_t EtherUnitVora::CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  if (!CountsFit(points, 0)) return ErrSizeInvalid;
  const uint32_t length = kAsciiData + 2 + 10u * points;
  uint32_t result = FrameRoomCheck(*this, length, kAsciiReply);
  if (result == 0) result = DeviceFieldsCheck(names, points);
  if (result != 0) return result;
  FrameHeaderMake(DataLength(kAscii, length), "1402", "0001");
  char* field = PutHex(AsciiFrame(*this) + kAsciiData, points, 2);
  for (uint32_t i = 0; i < points; ++i) {
    DeviceFieldMake(names[i], field);
    field = PutHex(field + 8, values[i] & 0xFF, 2);
  }
  return FrameExchange(static_cast<int32_t>(length));
}

uint32_t EtherUnitVora::BinCmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                         uint16_t* words) {
  if (!CountsFit(wordPoints, doubleWordPoints)) return ErrSizeInvalid;
  const uint32_t n = static_cast<uint32_t>(wordPoints) + doubleWordPoints;
  const uint32_t length = kBinaryData + 2 + 4 * n;
  const uint32_t reply = kBinaryReply + 2 * n;
  uint32_t result = FrameRoomCheck(*this, BinaryExtent(length, n, kBinaryData + 2, 4), reply);
  if (result != 0) return result;
  BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), 0x0403, 0x0000);
  sendBuffer[kBinaryData] = static_cast<uint8_t>(wordPoints);
  sendBuffer[kBinaryData + 1] = static_cast<uint8_t>(doubleWordPoints);
  for (uint32_t i = 0; i < n; ++i) {
    result = BinDeviceFieldMake(names[i], sendBuffer + kBinaryData + 2 + 4 * i);
    if (result != 0) return result;
  }
  result = BinFrameExchange(static_cast<int32_t>(length));
  if (result == 0) result = ResponseCoverCheck(*this, reply);
  if (result != 0) return result;
  for (uint32_t i = 0; i < n; ++i) words[i] = GetLE16(sendBuffer + kBinaryReply + 2 * i);
  return 0;
}

uint32_t EtherUnitVora::BinCmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                              uint16_t doubleWordPoints, const uint16_t* values) {
  if (!CountsFit(wordPoints, doubleWordPoints)) return ErrSizeInvalid;
  const uint32_t length = kBinaryData + 2 + 6u * wordPoints;
  uint32_t result = FrameRoomCheck(*this, BinaryExtent(length, wordPoints, kBinaryData + 2, 6), kBinaryReply);
  if (result != 0) return result;
  BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), 0x1402, 0x0000);
  sendBuffer[kBinaryData] = static_cast<uint8_t>(wordPoints);
  sendBuffer[kBinaryData + 1] = static_cast<uint8_t>(doubleWordPoints);
  for (uint32_t i = 0; i < wordPoints; ++i) {
    uint8_t* field = sendBuffer + kBinaryData + 2 + 6 * i;
    result = BinDeviceFieldMake(names[i], field);
    if (result != 0) return result;
    PutLE16(field + 4, values[i]);
  }
  return BinFrameExchange(static_cast<int32_t>(length));
}

uint32_t EtherUnitVora::BinCmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  if (!CountsFit(points, 0)) return ErrSizeInvalid;
  const uint32_t length = kBinaryData + 1 + 5u * points;
  uint32_t result = FrameRoomCheck(*this, BinaryExtent(length, points, kBinaryData + 1, 5), kBinaryReply);
  if (result != 0) return result;
  BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), 0x1402, 0x0001);
  sendBuffer[kBinaryData] = static_cast<uint8_t>(points);
  for (uint32_t i = 0; i < points; ++i) {
    uint8_t* field = sendBuffer + kBinaryData + 1 + 5 * i;
    result = BinDeviceFieldMake(names[i], field);
    if (result != 0) return result;
    field[4] = static_cast<uint8_t>(values[i]);
  }
  return BinFrameExchange(static_cast<int32_t>(length));
}

}  // namespace lx36
