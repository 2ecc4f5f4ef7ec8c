// One request of buffer memory (word addresses, commands 0613/1613) or of an intelligent
// module's buffer (byte addresses and a module number, commands 0601/1601), subcommand 0000.
//
// ASCII, after the 30-character header, numbers as upper-case hexadecimal digits:
//   0613  address (8) points (4)                    response: a word per 4 digits
//   1613  address (8) points (4) words (4 each)     response: no data
//   0601  address (8) bytes (4) module (4)          response: a byte per 2 digits
//   1601  address (8) bytes (4) module (4) data (2 per byte)
// Binary, after the 15-byte header, little-endian:
//   0613  address (4) points (2)                    response: the words
//   1613  address (4) points (2) words
//   0601  address (4) bytes (2) module (2)          response: the bytes
//   1601  address (4) bytes (2) module (2) data
// Words and bytes travel as they lie in the caller's memory; nothing is reordered.
#include <cstring>

#include "frame/fields.h"
#include "frame/frame_capacity.h"
#include "frame/frame_layout.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {
namespace {

char* AsciiData(UnitBase& unit) { return reinterpret_cast<char*>(unit.sendBuffer) + kAscii.header; }
const char* AsciiReply(const UnitBase& unit) {
  return reinterpret_cast<const char*>(unit.sendBuffer) + kAscii.responseData;
}
uint8_t* BinaryData(UnitBase& unit) { return unit.sendBuffer + kBinary.header; }
const uint8_t* BinaryReply(const UnitBase& unit) { return unit.sendBuffer + kBinary.responseData; }

}  // namespace

uint32_t EtherUnitTelk::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) {
  const uint32_t length = kAscii.header + 12;
  uint32_t result = FrameRoomCheck(*this, length, kAscii.responseData + 4u * points);
  if (result != 0) return result;
  FrameHeaderMake(DataLength(kAscii, length), "0613", "0000");
  PutHex(PutHex(AsciiData(*this), address, 8), points, 4);
  result = FrameExchange(static_cast<int32_t>(length));
  if (result == 0) result = ResponseCoverCheck(*this, kAscii.responseData + 4u * points);
  if (result != 0) return result;
  if (!HexFieldsGet(AsciiReply(*this), 4, points, values)) return ErrResponseShort;
  return 0;
}

uint32_t EtherUnitTelk::CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) {
  const uint32_t length = kAscii.header + 12 + 4u * points;
  uint32_t result = FrameRoomCheck(*this, length, kAscii.responseData);
  if (result != 0) return result;
  FrameHeaderMake(DataLength(kAscii, length), "1613", "0000");
  char* field = PutHex(PutHex(AsciiData(*this), address, 8), points, 4);
  for (uint32_t i = 0; i < points; ++i) field = PutHex(field, values[i], 4);
  return FrameExchange(static_cast<int32_t>(length));
}

uint32_t EtherUnitTelk::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes,
                                            uint8_t* data) {
  const uint32_t length = kAscii.header + 16;
  uint32_t result = FrameRoomCheck(*this, length, kAscii.responseData + 2u * bytes);
  if (result != 0) return result;
  FrameHeaderMake(DataLength(kAscii, length), "0601", "0000");
  PutHex(PutHex(PutHex(AsciiData(*this), address, 8), bytes, 4), module, 4);
  result = FrameExchange(static_cast<int32_t>(length));
  if (result == 0) result = ResponseCoverCheck(*this, kAscii.responseData + 2u * bytes);
  if (result != 0) return result;
  if (!HexFieldsGet(AsciiReply(*this), 2, bytes, data)) return ErrResponseShort;
  return 0;
}

uint32_t EtherUnitTelk::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                             const uint8_t* data) {
  const uint32_t length = kAscii.header + 16 + 2u * bytes;
  uint32_t result = FrameRoomCheck(*this, length, kAscii.responseData);
  if (result != 0) return result;
  FrameHeaderMake(DataLength(kAscii, length), "1601", "0000");
  char* field = PutHex(PutHex(PutHex(AsciiData(*this), address, 8), bytes, 4), module, 4);
  for (uint32_t i = 0; i < bytes; ++i) field = PutHex(field, data[i], 2);
  return FrameExchange(static_cast<int32_t>(length));
}

uint32_t EtherUnitTelkBinary::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) {
  const uint32_t length = kBinary.header + 6;
  uint32_t result = FrameRoomCheck(*this, length, kBinary.responseData + 2u * points);
  if (result != 0) return result;
  BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), 0x0613, 0x0000);
  uint8_t* field = BinaryData(*this);
  PutLE32(field, address);
  PutLE16(field + 4, points);
  result = BinFrameExchange(static_cast<int32_t>(length));
  if (result == 0) result = ResponseCoverCheck(*this, kBinary.responseData + 2u * points);
  if (result != 0) return result;
  for (uint32_t i = 0; i < points; ++i) values[i] = GetLE16(BinaryReply(*this) + 2 * i);
  return 0;
}

uint32_t EtherUnitTelkBinary::CmdBufferMemoryWrite(uint32_t address, uint16_t points,
                                                   const uint16_t* values) {
  const uint32_t length = kBinary.header + 6 + 2u * points;
  uint32_t result = FrameRoomCheck(*this, length, kBinary.responseData);
  if (result != 0) return result;
  BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), 0x1613, 0x0000);
  uint8_t* field = BinaryData(*this);
  PutLE32(field, address);
  PutLE16(field + 4, points);
  for (uint32_t i = 0; i < points; ++i) PutLE16(field + 6 + 2 * i, values[i]);
  return BinFrameExchange(static_cast<int32_t>(length));
}

uint32_t EtherUnitTelkBinary::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes,
                                                  uint8_t* data) {
  const uint32_t length = kBinary.header + 8;
  uint32_t result = FrameRoomCheck(*this, length, kBinary.responseData + bytes);
  if (result != 0) return result;
  BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), 0x0601, 0x0000);
  uint8_t* field = BinaryData(*this);
  PutLE32(field, address);
  PutLE16(field + 4, bytes);
  PutLE16(field + 6, module);
  result = BinFrameExchange(static_cast<int32_t>(length));
  if (result == 0) result = ResponseCoverCheck(*this, kBinary.responseData + bytes);
  if (result != 0) return result;
  std::memcpy(data, BinaryReply(*this), bytes);
  return 0;
}

uint32_t EtherUnitTelkBinary::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                                   const uint8_t* data) {
  const uint32_t length = kBinary.header + 8 + bytes;
  uint32_t result = FrameRoomCheck(*this, length, kBinary.responseData);
  if (result != 0) return result;
  BinFrameHeaderMake(static_cast<uint16_t>(DataLength(kBinary, length)), 0x1601, 0x0000);
  uint8_t* field = BinaryData(*this);
  PutLE32(field, address);
  PutLE16(field + 4, bytes);
  PutLE16(field + 6, module);
  if (bytes != 0) std::memcpy(field + 8, data, bytes);
  return BinFrameExchange(static_cast<int32_t>(length));
}

}  // namespace lx36
