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

#include "controller/buffer_sizes.h"
#include "frame/checked_exchange.h"
#include "frame/fields.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {
namespace {

const char* AsciiReply(const UnitBase& unit) {
  return reinterpret_cast<const char*>(unit.sendBuffer) + kAscii.responseData;
}
const uint8_t* BinaryReply(const UnitBase& unit) { return unit.sendBuffer + kBinary.responseData; }

char* AsciiModuleFields(char* data, uint16_t module, uint32_t address, uint16_t bytes) {
  return PutHex(PutHex(PutHex(data, address, 8), bytes, 4), module, 4);
}
uint8_t* BinaryModuleFields(uint8_t* data, uint16_t module, uint32_t address, uint16_t bytes) {
  PutLE32(data, address);
  PutLE16(data + 4, bytes);
  PutLE16(data + 6, module);
  return data + kBinaryModuleFields;
}

}  // namespace

uint32_t EtherUnitTelk::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) {
  const uint32_t reply = kAscii.responseData + 4u * points;
  const uint32_t result =
      AsciiCheckedExchange(*this, "0613", "0000", kAscii.header + kAsciiBufferFields, reply,
                           [&](char* data) { PutHex(PutHex(data, address, 8), points, 4); });
  if (result != 0) return result;
  return HexFieldsGet(AsciiReply(*this), 4, points, values) ? 0 : ErrResponseShort;
}

uint32_t EtherUnitTelk::CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values) {
  const uint32_t length = kAscii.header + kAsciiBufferFields + 4u * points;
  return AsciiCheckedExchange(*this, "1613", "0000", length, kAscii.responseData, [&](char* data) {
    data = PutHex(PutHex(data, address, 8), points, 4);
    for (uint32_t i = 0; i < points; ++i) data = PutHex(data, values[i], 4);
  });
}

uint32_t EtherUnitTelk::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes,
                                            uint8_t* data) {
  const uint32_t reply = kAscii.responseData + 2u * bytes;
  const uint32_t result =
      AsciiCheckedExchange(*this, "0601", "0000", kAscii.header + kAsciiModuleFields, reply,
                           [&](char* fields) { AsciiModuleFields(fields, module, address, bytes); });
  if (result != 0) return result;
  return HexFieldsGet(AsciiReply(*this), 2, bytes, data) ? 0 : ErrResponseShort;
}

uint32_t EtherUnitTelk::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                             const uint8_t* data) {
  const uint32_t length = kAscii.header + kAsciiModuleFields + 2u * bytes;
  return AsciiCheckedExchange(*this, "1601", "0000", length, kAscii.responseData, [&](char* fields) {
    fields = AsciiModuleFields(fields, module, address, bytes);
    for (uint32_t i = 0; i < bytes; ++i) fields = PutHex(fields, data[i], 2);
  });
}

uint32_t EtherUnitTelkBinary::CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values) {
  const uint32_t reply = kBinary.responseData + 2u * points;
  const uint32_t result = BinaryCheckedExchange(*this, 0x0613, 0x0000, kBinary.header + kBinaryBufferFields,
                                                reply, [&](uint8_t* data) {
                                                  PutLE32(data, address);
                                                  PutLE16(data + 4, points);
                                                });
  if (result != 0) return result;
  for (uint32_t i = 0; i < points; ++i) values[i] = GetLE16(BinaryReply(*this) + size_t{2} * i);
  return 0;
}

uint32_t EtherUnitTelkBinary::CmdBufferMemoryWrite(uint32_t address, uint16_t points,
                                                   const uint16_t* values) {
  const uint32_t length = kBinary.header + kBinaryBufferFields + 2u * points;
  return BinaryCheckedExchange(*this, 0x1613, 0x0000, length, kBinary.responseData, [&](uint8_t* data) {
    PutLE32(data, address);
    PutLE16(data + 4, points);
    for (uint32_t i = 0; i < points; ++i) PutLE16(data + kBinaryBufferFields + size_t{2} * i, values[i]);
  });
}

uint32_t EtherUnitTelkBinary::CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes,
                                                  uint8_t* data) {
  const uint32_t reply = kBinary.responseData + bytes;
  const uint32_t result =
      BinaryCheckedExchange(*this, 0x0601, 0x0000, kBinary.header + kBinaryModuleFields, reply,
                            [&](uint8_t* fields) { BinaryModuleFields(fields, module, address, bytes); });
  if (result != 0) return result;
  std::memcpy(data, BinaryReply(*this), bytes);
  return 0;
}

uint32_t EtherUnitTelkBinary::CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                                   const uint8_t* data) {
  const uint32_t length = kBinary.header + kBinaryModuleFields + bytes;
  return BinaryCheckedExchange(*this, 0x1601, 0x0000, length, kBinary.responseData, [&](uint8_t* fields) {
    fields = BinaryModuleFields(fields, module, address, bytes);
    if (bytes != 0) std::memcpy(fields, data, bytes);
  });
}

}  // namespace lx36
