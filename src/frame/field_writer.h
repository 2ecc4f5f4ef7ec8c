// Writes the request data of one frame, field after field, in one coding (frame/coding.h).
//
// A writer made without a buffer measures: it counts the places every field takes and how far
// the device field builders reach, and writes nothing, so that one description of a request
// gives both its bytes and its size. Pointers handed to a measuring writer are never read (they
// may be null).
//
// The first refusal sticks and stops all further writing: a count its field cannot carry or a
// request longer than the frame buffer (ErrSizeInvalid), a point name that cannot be placed
// (ErrDeviceInvalid). Nothing is ever written beyond the capacity given.
#ifndef LX36_FRAME_FIELD_WRITER_H
#define LX36_FRAME_FIELD_WRITER_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/coding.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {

template <typename Coding>
class FieldWriter {
 public:
  // Measures.
  FieldWriter() = default;
  // Writes into data, which holds capacity places (characters or bytes); the unit's device
  // field slots place the device fields.
  FieldWriter(FrameSlots& frame, uint8_t* data, uint32_t capacity)
      : frame_(&frame), data_(data), capacity_(capacity) {}
  // Writes fields without device fields into data (the request header); a device field refuses.
  FieldWriter(uint8_t* data, uint32_t capacity) : data_(data), capacity_(capacity) {}

  // A number of bytes bytes (1 to 4); the caller narrows it to what the field should carry.
  void Number(uint32_t value, int bytes) {
    if (uint8_t* at = Next(Coding::NumberWidth(bytes))) Coding::NumberPut(at, value, bytes);
  }
  void U8(uint8_t value) { Number(value, 1); }
  void U16(uint16_t value) { Number(value, 2); }
  void U32(uint32_t value) { Number(value, 4); }
  // A count field of bytes bytes: a count it cannot carry refuses the request.
  void Count(uint32_t n, int bytes) {
    if (bytes < 4 && (n >> (8 * bytes)) != 0) Refuse(ErrSizeInvalid);
    Number(n, bytes);
  }
  void Words(const uint16_t* values, uint32_t n) { Numbers(values, n, 2); }
  void Bytes(const uint8_t* bytes, uint32_t n) { Numbers(bytes, n, 1); }
  // Characters copied as they are in both codings (name fields, keyword characters).
  void Text(const char* text, uint32_t n) {
    uint8_t* at = Next(n);
    if (at != nullptr && n != 0) std::memcpy(at, text, n);
  }
  // The device field of one point name (frame/point_name.h).
  void Device(const CString* pointName) { Devices(pointName, 1); }
  void Devices(const CString* pointNames, uint32_t n) { DevicePoints(pointNames, nullptr, n, 0); }
  // Per point its device field, then (valueBytes > 0) its value as a number of valueBytes bytes.
  void DevicePoints(const CString* pointNames, const uint16_t* values, uint32_t n, int valueBytes) {
    const uint32_t valueWidth = valueBytes > 0 ? Coding::NumberWidth(valueBytes) : 0;
    const uint32_t stride = Coding::kDeviceWidth + valueWidth;
    const uint32_t overreach =
        Coding::kDeviceOverreach > valueWidth ? Coding::kDeviceOverreach - valueWidth : 0;
    uint8_t* at = Next(static_cast<uint64_t>(n) * stride, n != 0 ? overreach : 0);
    if (at != nullptr && n != 0 && frame_ == nullptr) Refuse(ErrDeviceInvalid);
    for (uint32_t i = 0; at != nullptr && frame_ != nullptr && i < n; ++i, at += stride) {
      Refuse(Coding::DevicePut(*frame_, pointNames[i], at));
      if (refusal_ != 0) return;
      if (valueWidth != 0) Coding::NumberPut(at + Coding::kDeviceWidth, values[i], valueBytes);
    }
  }
  // The drive block of a file request: the drive's keyword (6 characters) and keyword-use flag
  // (2 characters, "00" or "01") as the unit keeps them, and the drive number.
  void Drive(const char* keyword, const char* keywordUse, uint16_t drive) {
    if (uint8_t* at = Next(Coding::kDriveWidth)) Coding::DrivePut(at, keyword, keywordUse, drive);
  }

  // Places the fields took.
  uint32_t Length() const { return length_; }
  // How far into the buffer the fields reach: at least Length(), more when the last device field
  // builder clears places beyond it.
  uint32_t Reach() const { return reach_ > length_ ? reach_ : length_; }
  // 0, or the first refusal.
  uint32_t Refusal() const { return refusal_; }

 private:
  template <typename T>
  void Numbers(const T* values, uint32_t n, int bytes) {
    const uint32_t width = Coding::NumberWidth(bytes);
    uint8_t* at = Next(static_cast<uint64_t>(n) * width);
    if (at != nullptr && n != 0) Coding::NumbersPut(at, values, n);
  }

  void Refuse(uint32_t code) {
    if (refusal_ == 0) refusal_ = code;
  }

  // Takes the next places, of which the builder of the last field reaches overreach places
  // further; returns where they start, or null when measuring, refused, or out of room (which
  // refuses).
  uint8_t* Next(uint64_t places, uint32_t overreach = 0) {
    const uint64_t end = length_ + places;
    const uint64_t reach = end + overreach > reach_ ? end + overreach : reach_;
    if (reach > kMostPlaces || (data_ != nullptr && reach > capacity_)) {
      Refuse(ErrSizeInvalid);
      return nullptr;
    }
    uint8_t* at = data_ != nullptr && refusal_ == 0 ? data_ + length_ : nullptr;
    length_ = static_cast<uint32_t>(end);
    reach_ = static_cast<uint32_t>(reach);
    return at;
  }

  // Far beyond any frame, so that measuring cannot overflow.
  static constexpr uint64_t kMostPlaces = 1u << 24;

  FrameSlots* frame_ = nullptr;
  uint8_t* data_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t length_ = 0;
  uint32_t reach_ = 0;
  uint32_t refusal_ = 0;
};

}  // namespace lx36

#endif
