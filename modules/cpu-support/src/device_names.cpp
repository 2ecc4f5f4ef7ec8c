#include "lx36cpu/device_names.h"

#include <cstring>

#include "device_table.h"

namespace lx36cpu {
namespace {

// What the frame's device fields hold: six characters in ASCII, 24 bits in binary.
constexpr uint32_t kMaxDecimal = 999999;
constexpr uint32_t kMaxHex = 0xFFFFFF;
constexpr uint32_t kMaxBlockRegister = LX36_FILE_REGISTER_BLOCK - 1;
constexpr uint32_t kMaxSerial = LX36_FILE_REGISTER_TOTAL - 1;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

int DigitValue(char c, uint32_t radix) {
  c = Upper(c);
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < static_cast<int>(radix) ? value : -1;
}

bool StartsWith(const char* text, const char* letters) {
  for (; *letters != '\0'; ++text, ++letters) {
    if (Upper(*text) != *letters) return false;
  }
  return true;
}

// Reads the digits at *p in radix and advances *p past them. Digits beyond max are still
// consumed, so a long number is reported as out of range rather than as a stray character.
uint32_t ReadNumber(const char** p, uint32_t radix, uint32_t max, uint32_t* value) {
  if (**p == '\0') return CpuNumberMissing;
  if (DigitValue(**p, radix) < 0) return CpuNumberInvalid;
  uint32_t v = 0;
  bool tooLarge = false;
  for (int d; (d = DigitValue(**p, radix)) >= 0; ++*p) {
    if (!tooLarge) v = v * radix + static_cast<uint32_t>(d);
    if (v > max) tooLarge = true;
  }
  if (tooLarge) return CpuNumberRange;
  *value = v;
  return 0;
}

void SetCode(ParsedDevice* out, const char* code) {
  out->code[0] = code[0];
  out->code[1] = code[1];
  out->code[2] = '\0';
}

void SetFileRegister(ParsedDevice* out, uint32_t serial) {
  SetCode(out, "ZR");
  out->number = static_cast<int32_t>(serial);
  out->kind = DeviceKindFileRegister;
  out->radix = 16;
}

// ER<block>R<number>: register number of a block of 32768, reported as its serial number.
uint32_t ReadBlockRegister(const char** p, ParsedDevice* out) {
  uint32_t block = 0;
  if (ReadNumber(p, 10, LX36_FILE_REGISTER_TOTAL / LX36_FILE_REGISTER_BLOCK, &block) != 0) {
    return CpuBlockInvalid;
  }
  if (Upper(**p) != 'R') return CpuBlockInvalid;
  ++*p;
  uint32_t number = 0;
  if (uint32_t rc = ReadNumber(p, 10, kMaxBlockRegister, &number)) return rc;
  const uint32_t serial = block * LX36_FILE_REGISTER_BLOCK + number;
  if (serial > kMaxSerial) return CpuNumberRange;
  SetFileRegister(out, serial);
  return 0;
}

// The device without digit count or bit number: a file register form or a table device.
uint32_t ReadBaseDevice(const char** p, ParsedDevice* out) {
  uint32_t number = 0;
  if (StartsWith(*p, "ZR")) {
    *p += 2;
    if (uint32_t rc = ReadNumber(p, 16, kMaxSerial, &number)) return rc;
    SetFileRegister(out, number);
    return 0;
  }
  if (StartsWith(*p, "ER")) {
    *p += 2;
    return ReadBlockRegister(p, out);
  }
  if (StartsWith(*p, "R")) {
    *p += 1;
    if (uint32_t rc = ReadNumber(p, 10, kMaxBlockRegister, &number)) return rc;
    SetFileRegister(out, number);
    return 0;
  }
  char head[3] = {Upper((*p)[0]), (*p)[0] != '\0' ? Upper((*p)[1]) : '\0', '\0'};
  const DeviceRow* row = FindDeviceRow(head);
  if (row == nullptr) return CpuDeviceUnknown;
  *p += std::strlen(row->letters);
  if (uint32_t rc = ReadNumber(p, row->radix, row->radix == 10 ? kMaxDecimal : kMaxHex, &number)) {
    return rc;
  }
  SetCode(out, row->code);
  out->number = static_cast<int32_t>(number);
  out->kind = row->kind;
  out->radix = row->radix;
  return 0;
}

// K<d> in front of a bit device; *digits stays 0 when the name has none.
uint32_t ReadDigitCount(const char** p, uint32_t* digits) {
  *digits = 0;
  if (Upper(**p) != 'K') return 0;
  const char count = (*p)[1];
  if (count < '1' || count > '8') return CpuDigitCountInvalid;
  if ((*p)[2] >= '0' && (*p)[2] <= '9') return CpuDigitCountInvalid;  // K10, K12M0
  *digits = static_cast<uint32_t>(count - '0');
  *p += 2;
  return 0;
}

// .<hex digit> after a word device or file register; the last thing in a name.
uint32_t ReadBitNumber(const char* p, ParsedDevice* out) {
  if (out->kind != DeviceKindWord && out->kind != DeviceKindFileRegister) return CpuBitTargetInvalid;
  const int bit = DigitValue(p[0], 16);
  if (bit < 0 || p[1] != '\0') return CpuBitNumberInvalid;
  out->kind = DeviceKindWordBit(static_cast<uint32_t>(bit));
  return 0;
}

}  // namespace

uint32_t ParseDeviceName(const char* name, ParsedDevice* out) {
  if (out == nullptr) return CpuArgumentNull;
  if (name == nullptr || name[0] == '\0') return CpuNameEmpty;
  const char* p = name;
  uint32_t digits = 0;
  if (uint32_t rc = ReadDigitCount(&p, &digits)) return rc;
  if (uint32_t rc = ReadBaseDevice(&p, out)) return rc;
  if (digits != 0) {
    if (out->kind != DeviceKindBit) return CpuDigitTargetInvalid;
    if (*p == '.') return CpuBitTargetInvalid;
    out->kind = DeviceKindDigit(digits);
  } else if (*p == '.') {
    return ReadBitNumber(p + 1, out);
  }
  return *p == '\0' ? 0 : CpuNumberInvalid;
}

}  // namespace lx36cpu
