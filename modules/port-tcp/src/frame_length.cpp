#include "frame_length.h"

namespace lx36port {
namespace {

int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr size_t kAsciiLengthAt = 14;
constexpr size_t kBinaryLengthAt = 7;

}  // namespace

Framing DetectFraming(uint8_t firstByte) {
  // Binary frames begin with 0x50 or 0xD0, neither a hexadecimal digit character, whereas ASCII
  // ones begin with '5' or 'D'.
  return HexValue(firstByte) >= 0 ? Framing::kAscii : Framing::kBinary;
}

RouteField RouteOf(Framing framing) {
  return framing == Framing::kAscii ? RouteField{4, 10} : RouteField{2, 5};
}

size_t SubheaderSize(Framing framing) {
  return framing == Framing::kAscii ? kAsciiSubheaderSize : kBinarySubheaderSize;
}

bool AnsweringSubheader(Framing framing, const uint8_t* request, uint8_t* answer) {
  if (framing == Framing::kBinary) {
    answer[0] = static_cast<uint8_t>(request[0] | 0x80);
    answer[1] = request[1];
    return true;
  }
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < kAsciiSubheaderSize; ++i) {
    const int digit = HexValue(request[i]);
    if (digit < 0) return false;
    answer[i] = static_cast<uint8_t>(kDigits[i == 0 ? digit | 8 : digit]);
  }
  return true;
}

size_t HeadSize(Framing framing) { return framing == Framing::kAscii ? kAsciiHeadSize : kBinaryHeadSize; }

bool FrameLengthFromHead(Framing framing, const uint8_t* head, size_t* total) {
  if (framing == Framing::kBinary) {
    const size_t length = head[kBinaryLengthAt] | (static_cast<size_t>(head[kBinaryLengthAt + 1]) << 8);
    *total = kBinaryHeadSize + length;
    return true;
  }
  size_t length = 0;
  for (size_t i = kAsciiLengthAt; i < kAsciiLengthAt + 4; ++i) {
    const int digit = HexValue(head[i]);
    if (digit < 0) return false;
    // The characters "001A" give 26, so the total is 44.
    length = length * 16 + static_cast<size_t>(digit);
  }
  *total = kAsciiHeadSize + length;
  return true;
}

}  // namespace lx36port
