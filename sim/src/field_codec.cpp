/*
 * Turns request bytes into values and values into response bytes, in ASCII or binary coding. Reads
 * in FieldReader go through Take, which alone moves the position and refuses to pass the end. A
 * failure is sticky, so a caller can read a whole layout first and test ok or Complete once before
 * using the values. FieldWriter appends to its own buffer and has no failure state.
 */
#include "field_codec.h"

namespace lx36sim {
namespace {

// Requests carry upper-case digits only: a host that sends a lower-case one has a fault of its
// own, which answering as if it were upper case would hide.
int HexDigit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseHex(const uint8_t* p, size_t digits, uint32_t* value) {
  // Collected in a local so that a bad digit leaves the caller's value untouched. Beyond 8 digits
  // the leading ones would be shifted out.
  uint32_t v = 0;
  for (size_t i = 0; i < digits; ++i) {
    int d = HexDigit(p[i]);
    if (d < 0) return false;
    v = v << 4 | static_cast<uint32_t>(d);
  }
  *value = v;
  return true;
}

void AppendHex(std::vector<uint8_t>* out, uint32_t value, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  // Digits above the asked width are cut off: 0x12345 in 4 digits gives "2345".
  for (int i = digits - 1; i >= 0; --i)
    out->push_back(static_cast<uint8_t>(kDigits[(value >> (4 * i)) & 0xF]));
}

bool FieldReader::Take(size_t n, const uint8_t** p) {
  // Comparing with the bytes left, rather than adding n to pos_, cannot overflow, as pos_ never
  // exceeds size_.
  if (!ok_ || size_ - pos_ < n) {
    ok_ = false;
    return false;
  }
  *p = data_ + pos_;
  pos_ += n;
  return true;
}

uint32_t FieldReader::Number(int bytes) {
  const uint8_t* p = nullptr;
  uint32_t v = 0;
  if (coding_ == Coding::kAscii) {
    if (!Take(static_cast<size_t>(bytes) * 2, &p)) return 0;
    if (!ParseHex(p, static_cast<size_t>(bytes) * 2, &v)) ok_ = false;
    return ok_ ? v : 0;
  }
  if (!Take(static_cast<size_t>(bytes), &p)) return 0;
  // Starts at the last byte, the most significant: 34 12 gives 0x1234.
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

void FieldReader::Raw(uint8_t* out, size_t n) {
  const uint8_t* p = nullptr;
  if (!Take(n, &p)) return;
  for (size_t i = 0; i < n; ++i) out[i] = p[i];
}

void FieldReader::Bytes(uint8_t* out, size_t n) {
  if (coding_ == Coding::kBinary) return Raw(out, n);
  for (size_t i = 0; i < n && ok_; ++i) out[i] = U8();
}

std::vector<uint8_t> FieldReader::Bits(size_t n) {
  std::vector<uint8_t> bits;
  const uint8_t* p = nullptr;
  // An odd count in binary still takes a whole last byte: 3 points need 2 bytes.
  size_t width = coding_ == Coding::kAscii ? n : (n + 1) / 2;
  if (!Take(width, &p)) return bits;
  for (size_t i = 0; i < n; ++i) {
    int v = coding_ == Coding::kAscii ? HexDigit(p[i]) : (i % 2 == 0 ? p[i / 2] >> 4 : p[i / 2] & 0xF);
    if (v != 0 && v != 1) {
      ok_ = false;
      bits.clear();
      return bits;
    }
    bits.push_back(static_cast<uint8_t>(v));
  }
  return bits;
}

DeviceRef FieldReader::Device() {
  DeviceRef ref;
  const uint8_t* p = nullptr;
  if (coding_ == Coding::kBinary) {
    if (!Take(4, &p)) return ref;
    ref.number = static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16);
    ref.deviceType = FindDeviceByCode(p[3]);
    if (ref.deviceType != nullptr) {
      ref.text[0] = ref.deviceType->text[0];
      ref.text[1] = ref.deviceType->text[1];
    }
    return ref;
  }
  if (!Take(8, &p)) return ref;
  ref.text[0] = static_cast<char>(p[0]);
  ref.text[1] = static_cast<char>(p[1]);
  const DeviceEntry* deviceType = FindDevice(std::string_view(ref.text, 2));
  // An unknown code or bad digit does not fail the reader. All 8 characters are already taken, so
  // later fields stay aligned, and the caller must test deviceType for null.
  if (deviceType == nullptr) return ref;
  uint32_t v = 0;
  for (int i = 2; i < 8; ++i) {
    int d = HexDigit(p[i]);
    // The radix decides both validity and value: "000100" is 100 in radix 10 and 256 in radix 16.
    if (d < 0 || d >= deviceType->radix) return ref;
    v = v * deviceType->radix + static_cast<uint32_t>(d);
  }
  ref.deviceType = deviceType;
  ref.number = v;
  return ref;
}

DriveBlock FieldReader::Drive() {
  DriveBlock b;
  const uint8_t* p = nullptr;
  if (coding_ == Coding::kAscii) {
    if (!Take(8, &p)) return b;
    for (size_t i = 0; i < 6; ++i) b.keyword[i] = static_cast<char>(p[i]);
    if (p[6] != '0' || (p[7] != '0' && p[7] != '1')) ok_ = false;
    b.keywordUsed = p[7] == '1';
    b.drive = U16();
    return b;
  }
  if (!Take(4, &p)) return b;
  if (p[0] > 1) ok_ = false;
  b.keywordUsed = p[0] == 1;
  for (size_t pair = 0; pair < 3; ++pair) {
    // Bytes 56 34 12 after the flag give the keyword "123456".
    uint8_t byte = p[3 - pair];  // characters 1 and 2 are in the last byte
    b.keyword[2 * pair] = "0123456789ABCDEF"[byte >> 4];
    b.keyword[2 * pair + 1] = "0123456789ABCDEF"[byte & 0xF];
  }
  b.drive = U16();
  return b;
}

void FieldWriter::Number(uint32_t v, int bytes) {
  if (coding_ == Coding::kAscii) return AppendHex(&out_, v, bytes * 2);
  for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void FieldWriter::Bytes(const uint8_t* p, size_t n) {
  if (coding_ == Coding::kBinary) return Raw(p, n);
  for (size_t i = 0; i < n; ++i) U8(p[i]);
}

void FieldWriter::Bits(const std::vector<uint8_t>& bits) {
  for (size_t i = 0; i < bits.size(); ++i) {
    uint8_t v = bits[i] & 1;
    if (coding_ == Coding::kAscii) {
      out_.push_back(static_cast<uint8_t>('0' + v));
    } else if (i % 2 == 0) {
      out_.push_back(static_cast<uint8_t>(v << 4));
    } else {
      // An odd point fills the low half of the byte its predecessor began: 1, 1, 1 becomes 11 10.
      out_.back() = static_cast<uint8_t>(out_.back() | v);
    }
  }
}

}  // namespace lx36sim
