// Device monitor requests, subcommand 0000: 0801 registers a list of devices, 0802 reads one
// word per registered entry. Counts are one-byte fields.
//
// ASCII, after the 30-character header:
//   0801  words (2) double words (2) then a device field (8) per entry
//   0802  nothing; response: a word per 4 hexadecimal digits
// Binary, after the 15-byte header:
//   0801  words (1) double words (1) then a device field (4) per entry
//   0802  nothing; response: the words, little-endian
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

}  // namespace

uint32_t EtherUnitVora::CmdMonitorRegist(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints) {
  if (wordPoints > kCountFieldMax || doubleWordPoints > kCountFieldMax) return ErrSizeInvalid;
  const uint32_t n = static_cast<uint32_t>(wordPoints) + doubleWordPoints;
  const uint32_t length = kAsciiData + 4 + 8 * n;
  uint32_t result = FrameRoomCheck(*this, length, kAsciiReply);
  if (result == 0) result = DeviceFieldsCheck(names, n);
  if (result != 0) return result;
  FrameHeaderMake(DataLength(kAscii, length), "0801", "0000");
  char* field = PutHex(PutHex(AsciiFrame(*this) + kAsciiData, wordPoints, 2), doubleWordPoints, 2);
  for (uint32_t i = 0; i < n; ++i, field += 8) DeviceFieldMake(names[i], field);
  return FrameExchange(static_cast<int32_t>(length));
}

uint32_t EtherUnitVora::CmdMonitorRead(uint16_t points, uint16_t* raw) {
  const uint32_t reply = kAsciiReply + 4u * points;
  uint32_t result = FrameRoomCheck(*this, kAsciiData, reply);
  if (result != 0) return result;
  FrameHeaderMake(DataLength(kAscii, kAsciiData), "0802", "0000");
  result = FrameExchange(static_cast<int32_t>(kAsciiData));
  if (result == 0) result = ResponseCoverCheck(*this, reply);
  if (result != 0) return result;
  return HexFieldsGet(AsciiFrame(*this) + kAsciiReply, 4, points, raw) ? 0 : ErrResponseShort;
}

uint32_t EtherUnitVora::BinCmdMonitorRegist(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints) {
  if (wordPoints > kCountFieldMax || doubleWordPoints > kCountFieldMax) return ErrSizeInvalid;
  const uint32_t n = static_cast<uint32_t>(wordPoints) + doubleWordPoints;
  const uint32_t length = kBinaryData + 2 + 4 * n;
  uint32_t result = FrameRoomCheck(*this, BinaryExtent(length, n, kBinaryData + 2, 4), kBinaryReply);
  if (result != 0) return result;
  BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), 0x0801, 0x0000);
  sendBuffer[kBinaryData] = static_cast<uint8_t>(wordPoints);
  sendBuffer[kBinaryData + 1] = static_cast<uint8_t>(doubleWordPoints);
  for (uint32_t i = 0; i < n; ++i) {
    result = BinDeviceFieldMake(names[i], sendBuffer + kBinaryData + 2 + 4 * i);
    if (result != 0) return result;
  }
  return BinFrameExchange(static_cast<int32_t>(length));
}

uint32_t EtherUnitVora::BinCmdMonitorRead(uint16_t points, uint16_t* raw) {
  const uint32_t reply = kBinaryReply + 2u * points;
  uint32_t result = FrameRoomCheck(*this, kBinaryData, reply);
  if (result != 0) return result;
  BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, kBinaryData)), 0x0802, 0x0000);
  result = BinFrameExchange(static_cast<int32_t>(kBinaryData));
  if (result == 0) result = ResponseCoverCheck(*this, reply);
  if (result != 0) return result;
  for (uint32_t i = 0; i < points; ++i) raw[i] = GetLE16(sendBuffer + kBinaryReply + 2 * i);
  return 0;
}

}  // namespace lx36
