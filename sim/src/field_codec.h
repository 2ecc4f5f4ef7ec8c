// Fields of request and response data in the two codings. A number of N bytes is 2N
// upper-case hexadecimal characters, most significant first, in ASCII coding and N bytes,
// least significant first, in binary coding; raw bytes (name fields, keyword characters) are
// the same in both; data bytes are two hexadecimal characters each in ASCII and themselves in
// binary; bit points are one character each in ASCII and two per byte (high half first) in
// binary.
//
// A device field is 8 characters in ASCII: the code text and 6 digits in the device's radix,
// right-aligned, '0' filled ("D*000100"); and 4 bytes in binary: the number (LE24) and the code.
//
// A drive block opens most file requests. ASCII: keyword (6 characters), flag ("00"/"01"),
// drive (4 hex digits). Binary: flag byte, keyword as 3 BCD bytes with the last digit pair
// first, drive (LE16).
#ifndef LX36SIM_FIELD_CODEC_H
#define LX36SIM_FIELD_CODEC_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lx36sim/controller.h"
#include "lx36sim/device_table.h"

namespace lx36sim {

struct DeviceRef {
  const DeviceEntry* deviceType = nullptr;  // null: unknown code, or digits not in the radix
  uint32_t number = 0;
  char text[3] = {0, 0, 0};  // the code text as received (binary: the table's)
};

struct DriveBlock {
  std::array<char, 6> keyword{};
  bool keywordUsed = false;
  uint16_t drive = 0;
};

// Reads fields one after the other; a field that is missing or not well formed marks the
// reader failed, and every later field reads as 0.
class FieldReader {
 public:
  FieldReader(Coding coding, const uint8_t* data, size_t size) : coding_(coding), data_(data), size_(size) {}

  uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Number(2)); }
  uint32_t U32() { return Number(4); }
  void Raw(uint8_t* out, size_t n);
  // One raw byte (an attribute byte travels as itself in ASCII coding too).
  uint8_t U8Raw() {
    uint8_t b = 0;
    Raw(&b, 1);
    return b;
  }
  void Bytes(uint8_t* out, size_t n);
  std::vector<uint8_t> Bits(size_t n);
  DeviceRef Device();
  DriveBlock Drive();

  bool ok() const { return ok_; }
  // True when every byte was read and every field was well formed.
  bool Complete() const { return ok_ && pos_ == size_; }

 private:
  uint32_t Number(int bytes);
  bool Take(size_t n, const uint8_t** p);

  Coding coding_;
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  bool ok_ = true;
};

class FieldWriter {
 public:
  explicit FieldWriter(Coding coding) : coding_(coding) {}

  void U8(uint8_t v) { Number(v, 1); }
  void U16(uint16_t v) { Number(v, 2); }
  void U32(uint32_t v) { Number(v, 4); }
  void Raw(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }
  void Bytes(const uint8_t* p, size_t n);
  void Bits(const std::vector<uint8_t>& bits);
  const std::vector<uint8_t>& data() const { return out_; }
  std::vector<uint8_t>& data() { return out_; }

 private:
  void Number(uint32_t v, int bytes);

  Coding coding_;
  std::vector<uint8_t> out_;
};

// Hexadecimal text, for the frame header too.
bool ParseHex(const uint8_t* p, size_t digits, uint32_t* value);
void AppendHex(std::vector<uint8_t>* out, uint32_t value, int digits);

}  // namespace lx36sim

#endif  // LX36SIM_FIELD_CODEC_H
