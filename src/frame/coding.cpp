#include "frame/coding.h"

#include <cstddef>
#include <cstring>

#include "frame/fields.h"
#include "frame/frame_slots.h"

namespace lx36 {
namespace {

char* Text(uint8_t* at) { return reinterpret_cast<char*>(at); }
const char* Text(const uint8_t* at) { return reinterpret_cast<const char*>(at); }

// Two characters of a keyword entry as one byte: "42" is 0x42 (decimal digits become BCD).
uint8_t PairByte(const char* pair) {
  uint32_t value = 0;
  // A pair that is not hexadecimal becomes 0 instead of an error.
  return GetHex(pair, 2, &value) ? static_cast<uint8_t>(value) : 0;
}

}  // namespace

void AsciiCoding::NumberPut(uint8_t* at, uint32_t value, int bytes) {
  PutHex(Text(at), value, static_cast<int>(NumberWidth(bytes)));
}

bool AsciiCoding::NumberGet(const uint8_t* at, int bytes, uint32_t* value) {
  return GetHex(Text(at), static_cast<int>(NumberWidth(bytes)), value);
}

bool AsciiCoding::NumbersGet(const uint8_t* at, uint32_t n, uint16_t* out, bool checked) {
  return GetHexWords(Text(at), n, out, checked);
}

bool AsciiCoding::NumbersGet(const uint8_t* at, uint32_t n, uint8_t* out, bool checked) {
  return GetHexBytes(Text(at), n, out, checked);
}

void AsciiCoding::NumbersPut(uint8_t* at, const uint16_t* values, uint32_t n) {
  for (size_t i = 0; i < n; ++i) {
    const uint16_t v = values[i];
    uint8_t* digits = at + 4 * i;
    // High digit first, without a terminating zero: 0x1A2F becomes the characters 1, A, 2, F.
    digits[0] = static_cast<uint8_t>(kHexDigits[v >> 12]);
    digits[1] = static_cast<uint8_t>(kHexDigits[(v >> 8) & 0xF]);
    digits[2] = static_cast<uint8_t>(kHexDigits[(v >> 4) & 0xF]);
    digits[3] = static_cast<uint8_t>(kHexDigits[v & 0xF]);
  }
}

void AsciiCoding::NumbersPut(uint8_t* at, const uint8_t* values, uint32_t n) {
  for (size_t i = 0; i < n; ++i) {
    at[2 * i] = static_cast<uint8_t>(kHexDigits[values[i] >> 4]);
    at[2 * i + 1] = static_cast<uint8_t>(kHexDigits[values[i] & 0xF]);
  }
}

bool AsciiCoding::BitsGet(const uint8_t* at, uint32_t points, uint16_t* out) {
  for (uint32_t i = 0; i < points; ++i) {
    uint32_t value = 0;
    if (!GetHex(Text(at) + i, 1, &value)) return false;
    // Each point is stored as soon as it is checked, so those ahead of a bad digit are already in
    // out when false is returned.
    if (out != nullptr) out[i] = static_cast<uint16_t>(value);
  }
  return true;
}

uint32_t AsciiCoding::DevicePut(FrameSlots& frame, const CString& pointName, uint8_t* at) {
  const uint32_t result = DeviceFieldCheck(pointName);
  if (result == 0) frame.AsciiDeviceField(pointName, Text(at));
  return result;
}

void AsciiCoding::DrivePut(uint8_t* at, const char* keyword, const char* keywordUse, uint16_t drive) {
  std::memcpy(at, keyword, 6);
  std::memcpy(at + 6, keywordUse, 2);
  PutHex(Text(at) + 8, drive, 4);
}

bool AsciiCoding::Refuses(const uint8_t* at, uint32_t* endCode) {
  // The characters decide, not the value: three blanks and a 0 refuse with an end code of 0, so
  // callers must go by the return value. On acceptance endCode is not written.
  if (std::memcmp(at, "0000", 4) == 0) return false;
  *endCode = GetHexLeading(Text(at), 4);
  return true;
}

void AsciiCoding::HeaderMake(FrameSlots& frame, uint32_t dataLength, uint16_t command, uint16_t subcommand) {
  char commandText[4];
  char subcommandText[4];
  PutHex(commandText, command, 4);
  PutHex(subcommandText, subcommand, 4);
  frame.AsciiHeader(dataLength, commandText, subcommandText);
}

uint32_t AsciiCoding::Exchange(FrameSlots& frame, uint32_t length) {
  return frame.AsciiExchange(static_cast<int32_t>(length));
}

void BinaryCoding::NumberPut(uint8_t* at, uint32_t value, int bytes) {
  // Low byte first: 0x1234 in 2 bytes is 34 12. Bits above the field's width are dropped.
  for (int i = 0; i < bytes; ++i, value >>= 8) at[i] = static_cast<uint8_t>(value);
}

bool BinaryCoding::NumberGet(const uint8_t* at, int bytes, uint32_t* value) {
  uint32_t result = 0;
  // Starts at the last byte, the highest: 34 12 gives 0x12, then 0x1234.
  for (int i = bytes - 1; i >= 0; --i) result = (result << 8) | at[i];
  *value = result;
  return true;
}

// Words travel low byte first: on a little-endian host they are copied as they lie.
bool BinaryCoding::NumbersGet(const uint8_t* at, uint32_t n, uint16_t* out, bool) {
  // Any byte pattern is a valid number, so without an output there is nothing to check.
  if (out == nullptr) return true;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  std::memcpy(out, at, 2 * size_t{n});
#else
  for (size_t i = 0; i < n; ++i) out[i] = GetLE16(at + 2 * i);
#endif
  return true;
}

bool BinaryCoding::NumbersGet(const uint8_t* at, uint32_t n, uint8_t* out, bool) {
  if (out != nullptr && n != 0) std::memcpy(out, at, n);
  return true;
}

void BinaryCoding::NumbersPut(uint8_t* at, const uint16_t* values, uint32_t n) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // An empty run may come with a null pointer, which memcpy must not be given even for zero bytes.
  if (n != 0) std::memcpy(at, values, 2 * size_t{n});
#else
  for (size_t i = 0; i < n; ++i) PutLE16(at + 2 * i, values[i]);
#endif
}

void BinaryCoding::NumbersPut(uint8_t* at, const uint8_t* values, uint32_t n) {
  if (n != 0) std::memcpy(at, values, n);
}

bool BinaryCoding::BitsGet(const uint8_t* at, uint32_t points, uint16_t* out) {
  for (uint32_t i = 0; out != nullptr && i < points; ++i) {
    // A byte 0x10 gives 1 for the even point and 0 for the odd one. With an odd count the last
    // byte's low half is not read.
    out[i] = static_cast<uint16_t>(i % 2 == 0 ? at[i / 2] >> 4 : at[i / 2] & 0x0F);
  }
  return true;
}

uint32_t BinaryCoding::DevicePut(FrameSlots& frame, const CString& pointName, uint8_t* at) {
  return frame.BinaryDeviceField(pointName, at);
}

void BinaryCoding::DrivePut(uint8_t* at, const char* keyword, const char* keywordUse, uint16_t drive) {
  // Keyword "123456", flag "01" and drive 2 become 01 56 34 12 02 00.
  at[0] = PairByte(keywordUse);
  at[1] = PairByte(keyword + 4);
  at[2] = PairByte(keyword + 2);
  at[3] = PairByte(keyword);
  NumberPut(at + 4, drive, 2);
}

bool BinaryCoding::Refuses(const uint8_t* at, uint32_t* endCode) {
  // Unlike the ASCII form, this sets endCode on acceptance too, to 0.
  NumberGet(at, 2, endCode);
  return *endCode != 0;
}

void BinaryCoding::HeaderMake(FrameSlots& frame, uint32_t dataLength, uint16_t command, uint16_t subcommand) {
  frame.BinaryHeader(static_cast<uint16_t>(dataLength), command, subcommand);
}

uint32_t BinaryCoding::Exchange(FrameSlots& frame, uint32_t length) {
  return frame.BinaryExchange(static_cast<int32_t>(length));
}

}  // namespace lx36
