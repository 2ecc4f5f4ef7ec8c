// From a point name to the device field of a request: the calling operation writes the point
// name (after the CPU-support module parsed the host's device name), and these place it.
//
// ASCII field, 8 characters:  code text (2) | number text, right-aligned, "0"-filled (6)
//   "D*100" -> "D*000100"
// Binary field, 4 bytes:      number (low 24 bits, LE, 3) | device code (1)
//   "D*100" -> 64 00 00 A8; the builder also clears the 4 bytes after the field.
#include <cstring>

#include "frame/device_code_table.h"
#include "frame/device_field.h"
#include "frame/fields.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {
namespace {

constexpr int kCodeTextWidth = 2;
constexpr uint32_t kBinaryNumberLimit = 1u << 24;

// The number text after the code text, leading blanks skipped, read up to the first character
// that is not a digit of radix. False when it holds no digit or reaches 2^24, which the 3-byte
// field cannot carry: such an address is refused rather than sent wrong.
bool BinaryNumberGet(const char* text, uint32_t radix, uint32_t* number) {
  while (*text == ' ') ++text;
  uint32_t value = 0;
  int digits = 0;
  for (; DigitValue(*text, radix) >= 0; ++text, ++digits) {
    value = value * radix + static_cast<uint32_t>(DigitValue(*text, radix));
    if (value >= kBinaryNumberLimit) return false;
  }
  if (digits == 0) return false;
  *number = value;
  return true;
}

}  // namespace

uint32_t DeviceFieldCheck(const CString& pointName) {
  return pointName.GetLength() <= kCodeTextWidth + kAsciiDeviceNumberWidth ? 0 : ErrDeviceInvalid;
}

void AsciiDeviceFieldWrite(const CString& pointName, char* field) {
  const char* text = pointName.c_str();
  const int length = pointName.GetLength();
  if (length == 1) {
    field[0] = ' ';
    field[1] = text[0];
  } else {
    field[0] = length > 0 ? text[0] : ' ';
    field[1] = length > 1 ? text[1] : ' ';
  }
  std::memset(field + kCodeTextWidth, '0', kAsciiDeviceNumberWidth);
  if (length <= kCodeTextWidth) return;
  // Right-aligned; a longer text (which the builders refuse first) keeps its last six characters
  // so that nothing is written outside the field.
  int rest = length - kCodeTextWidth;
  if (rest > kAsciiDeviceNumberWidth) rest = kAsciiDeviceNumberWidth;
  std::memcpy(field + kCodeTextWidth + kAsciiDeviceNumberWidth - rest, text + length - rest,
              static_cast<size_t>(rest));
}

uint32_t BinaryDeviceFieldWrite(const CString& pointName, uint8_t* field) {
  std::memset(field, 0, kBinaryDeviceFieldClears);
  const DeviceCodeRow* row = DeviceCodeFind(pointName.c_str());
  if (row == nullptr) return ErrDeviceInvalid;
  uint32_t number = 0;
  if (!BinaryNumberGet(pointName.c_str() + kCodeTextWidth, row->radix, &number)) return ErrDeviceInvalid;
  field[0] = static_cast<uint8_t>(number);
  field[1] = static_cast<uint8_t>(number >> 8);
  field[2] = static_cast<uint8_t>(number >> 16);
  field[3] = row->code;
  return 0;
}

}  // namespace lx36
