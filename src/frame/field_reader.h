// Reads the response data of one frame, field after field, in one coding (frame/coding.h).
//
// A reader made without data measures: every field reads as 0 and only the places are counted,
// which gives a response's length from the same description that decodes it. A reader over
// received data never reads past them: a field that did not arrive, or an ASCII field that is
// not hexadecimal, fails the reader, and every later field reads as 0. It stores into the
// caller's memory only when made to store, so that a first pass can check a whole response
// before anything of the caller's is written.
#ifndef LX36_FRAME_FIELD_READER_H
#define LX36_FRAME_FIELD_READER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/coding.h"

namespace lx36 {

template <typename Coding>
class FieldReader {
 public:
  // Measures.
  FieldReader() = default;
  // Reads the size places at data; stores into the outputs only when store is true. checked says
  // that a reader over the same data and description found them well formed, so that the digits
  // of word and byte runs are not checked a second time.
  FieldReader(const uint8_t* data, uint32_t size, bool store, bool checked = false)
      : data_(data), size_(size), store_(store), checked_(checked) {}

  // A number of bytes bytes (1 to 4), also stored at out when storing and out is not null.
  uint32_t Number(int bytes) {
    const uint8_t* at = Next(Coding::NumberWidth(bytes));
    uint32_t value = 0;
    if (at != nullptr && !Coding::NumberGet(at, bytes, &value)) Fail();
    return ok_ ? value : 0;
  }
  uint8_t U8(uint8_t* out = nullptr) { return Store(out, static_cast<uint8_t>(Number(1))); }
  uint16_t U16(uint16_t* out = nullptr) { return Store(out, static_cast<uint16_t>(Number(2))); }
  uint32_t U32(uint32_t* out = nullptr) { return Store(out, Number(4)); }
  void Words(uint16_t* out, uint32_t n) { Numbers(out, n, 2); }
  void Bytes(uint8_t* out, uint32_t n) { Numbers(out, n, 1); }
  // n bit points, each 0 or 1 (ASCII: any hexadecimal digit, stored as its value).
  void Bits(uint16_t* out, uint32_t n) {
    const uint8_t* at = Next(Coding::BitsWidth(n));
    if (at != nullptr && !Coding::BitsGet(at, n, store_ ? out : nullptr)) Fail();
  }
  // Characters taken as they are in both codings.
  void Text(char* out, uint32_t n) {
    const uint8_t* at = Next(n);
    if (at != nullptr && store_ && out != nullptr && n != 0) std::memcpy(out, at, n);
  }

  // Places the fields took.
  uint32_t Length() const { return length_; }
  // False once a field did not arrive or was not well formed.
  bool ok() const { return ok_; }

  // For responses whose fields say how many fields follow (a directory's entries): a measuring
  // reader has no data, so its description gives the longest response it accepts; the storing
  // pass is the one that may write the caller's memory by other means than these fields.
  bool measuring() const { return data_ == nullptr; }
  bool storing() const { return store_ && ok_; }
  // A response that is not the one asked for (more entries than requested): the exchange answers
  // ErrResponseShort and stores nothing.
  void Reject() { Fail(); }

 private:
  template <typename T>
  T Store(T* out, T value) {
    if (store_ && out != nullptr && ok_) *out = value;
    return value;
  }

  template <typename T>
  void Numbers(T* out, uint32_t n, int bytes) {
    const uint8_t* at = Next(static_cast<uint64_t>(n) * Coding::NumberWidth(bytes));
    if (at != nullptr && !Coding::NumbersGet(at, n, store_ ? out : nullptr, checked_)) Fail();
  }

  void Fail() { ok_ = false; }

  // Takes the next places; returns where they start, or null when measuring, failed, or beyond
  // what arrived (which fails).
  const uint8_t* Next(uint64_t places) {
    const uint64_t end = length_ + places;
    const bool arrived = data_ == nullptr || end <= size_;
    const uint8_t* at = data_ != nullptr && ok_ && arrived ? data_ + length_ : nullptr;
    if (!arrived) Fail();
    length_ = end > kMostPlaces ? kMostPlaces : static_cast<uint32_t>(end);
    return at;
  }

  // Far beyond any frame, so that measuring cannot overflow.
  static constexpr uint32_t kMostPlaces = 1u << 24;

  const uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
  bool store_ = false;
  bool checked_ = false;
  uint32_t length_ = 0;
  bool ok_ = true;
};

}  // namespace lx36

#endif
