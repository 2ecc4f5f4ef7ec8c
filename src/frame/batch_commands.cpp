// Batch commands: one run of consecutive points in one request. 0401/0001 reads bits, 0401/0000
// reads words, 1401/0000 writes words.
//
// ASCII, after the 30-character header:
//   device field (8) | n (4) | write: n words (4 each)
//   response from 22: bits one hexadecimal character each, words four digits each
// Binary, after the 15-byte header:
//   device field (4) | n (LE16) | write: n words (LE16 each)
//   response from 11: bits two per byte (even point in the high 4 bits), words LE16 each
#include <cstddef>

#include "frame/checked_exchange.h"
#include "frame/fields.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {
namespace {

// The request without the write's words: header, device field and count.
constexpr uint32_t kAsciiRequest = kAscii.header + 8 + 4;
constexpr uint32_t kBinaryRequest = kBinary.header + 4 + 2;

char* AsciiFrame(UnitBase& unit) { return reinterpret_cast<char*>(unit.sendBuffer); }

// Checks, builds and exchanges one ASCII batch request; words are the write's data, or null.
uint32_t AsciiBatchExchange(EtherUnitVora& unit, const char* command, const char* subcommand,
                            const CString& pointName, uint16_t n, const uint16_t* words,
                            uint32_t responseLength) {
  const uint32_t length = kAsciiRequest + (words != nullptr ? 4u * n : 0u);
  return AsciiCheckedExchange(unit, command, subcommand, length, responseLength,
                              [&](char* data) {
                                unit.DeviceFieldMake(pointName, data);
                                data = PutHex(data + 8, n, 4);
                                for (uint32_t i = 0; words != nullptr && i < n; ++i)
                                  data = PutHex(data, words[i], 4);
                              },
                              {&pointName, 1});
}

uint32_t AsciiBatchRead(EtherUnitVora& unit, const char* subcommand, int digits, const CString& pointName,
                        uint16_t n, uint16_t* values) {
  const uint32_t responseLength = kAscii.responseData + static_cast<uint32_t>(digits) * n;
  const uint32_t result = AsciiBatchExchange(unit, "0401", subcommand, pointName, n, nullptr, responseLength);
  if (result != 0) return result;
  return HexFieldsGet(AsciiFrame(unit) + kAscii.responseData, digits, n, values) ? 0 : ErrResponseShort;
}

// Checks, builds and exchanges one binary batch request; words are the write's data, or null.
uint32_t BinaryBatchExchange(EtherUnitVora& unit, uint16_t command, uint16_t subcommand,
                             const CString& pointName, uint16_t n, const uint16_t* words,
                             uint32_t responseLength) {
  const uint32_t length = kBinaryRequest + (words != nullptr ? 2u * n : 0u);
  return BinaryCheckedExchange(
      unit, command, subcommand, length, responseLength,
      [&](uint8_t* data) {
        const uint32_t result = unit.BinDeviceFieldMake(pointName, data);
        if (result != 0) return result;
        PutLE16(data + 4, n);
        for (size_t i = 0; words != nullptr && i < n; ++i) PutLE16(data + 6 + 2 * i, words[i]);
        return 0u;
      },
      BinaryExtent(length, 1, kBinary.header, 0));
}

}  // namespace

uint32_t EtherUnitVora::CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  return AsciiBatchRead(*this, "0001", 1, pointName, n, values);
}

uint32_t EtherUnitVora::CmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) {
  return AsciiBatchRead(*this, "0000", 4, pointName, n, values);
}

uint32_t EtherUnitVora::CmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) {
  return AsciiBatchExchange(*this, "1401", "0000", pointName, n, values, kAscii.responseData);
}

uint32_t EtherUnitVora::BinCmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  const uint32_t result =
      BinaryBatchExchange(*this, 0x0401, 0x0001, pointName, n, nullptr, kBinary.responseData + (n + 1u) / 2);
  if (result != 0) return result;
  const uint8_t* data = sendBuffer + kBinary.responseData;
  for (uint32_t i = 0; i < n; ++i) values[i] = (i % 2 == 0) ? data[i / 2] >> 4 : data[i / 2] & 0x0F;
  return 0;
}

uint32_t EtherUnitVora::BinCmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) {
  const uint32_t result =
      BinaryBatchExchange(*this, 0x0401, 0x0000, pointName, n, nullptr, kBinary.responseData + 2u * n);
  if (result != 0) return result;
  for (size_t i = 0; i < n; ++i) values[i] = GetLE16(sendBuffer + kBinary.responseData + 2 * i);
  return 0;
}

uint32_t EtherUnitVora::BinCmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) {
  return BinaryBatchExchange(*this, 0x1401, 0x0000, pointName, n, values, kBinary.responseData);
}

}  // namespace lx36
