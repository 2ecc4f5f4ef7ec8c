// The two codings of a frame, each as the handful of rules that differ between them; the field
// writer and reader (frame/field_writer.h, frame/field_reader.h) compose every field from these.
//
//                 ASCII (characters)                      Binary (bytes)
//   number of N   2N upper-case hex digits, high first    N bytes, low first
//   bytes         (read in either case)
//   text          the characters as they are              the same
//   bit points    one hex character each                  two per byte, even point in the high 4 bits
//   device field  code text (2), number right-aligned     number (LE24), device code (1); the builder
//                 in 6, "0"-filled                        clears the 4 bytes after it too
//   drive block   keyword (6) flag (2) drive (4 digits)   flag (1) keyword (3, BCD, last pair first)
//                                                         drive (LE16)
//
// Header, end code and response place come from FrameLayout (frame/frame_layout.h); the header
// and exchange themselves are the unit's slots (frame/frame_slots.h), which the codings call.
#ifndef LX36_FRAME_CODING_H
#define LX36_FRAME_CODING_H

#include <cstdint>

#include "frame/device_field.h"
#include "frame/frame_layout.h"
#include "lx36ether/cstring.h"

namespace lx36 {

class FrameSlots;

struct AsciiCoding {
  static constexpr const FrameLayout& kLayout = kAscii;
  static constexpr bool kIsBinary = false;

  static constexpr uint32_t NumberWidth(int bytes) { return 2 * static_cast<uint32_t>(bytes); }
  static void NumberPut(uint8_t* at, uint32_t value, int bytes);
  // False when a place does not hold a hexadecimal digit.
  static bool NumberGet(const uint8_t* at, int bytes, uint32_t* value);
  // n words or bytes at once, checked (unless checked says they were) and only then stored,
  // unless out is null. False, nothing stored, for a non-digit.
  static bool NumbersGet(const uint8_t* at, uint32_t n, uint16_t* out, bool checked);
  static bool NumbersGet(const uint8_t* at, uint32_t n, uint8_t* out, bool checked);
  static void NumbersPut(uint8_t* at, const uint16_t* values, uint32_t n);
  static void NumbersPut(uint8_t* at, const uint8_t* values, uint32_t n);

  static constexpr uint32_t BitsWidth(uint32_t points) { return points; }
  // Checks the n points at at; stores them in out unless out is null. False for a non-digit.
  static bool BitsGet(const uint8_t* at, uint32_t points, uint16_t* out);

  static constexpr uint32_t kDeviceWidth = kAsciiDeviceFieldWidth;
  // Places the device field builder writes beyond the field.
  static constexpr uint32_t kDeviceOverreach = 0;
  // 0, or ErrDeviceInvalid for a point name whose number does not fit the field's six places
  // (the field builder would have to cut it).
  static uint32_t DevicePut(FrameSlots& frame, const CString& pointName, uint8_t* at);

  static constexpr uint32_t kDriveWidth = 12;
  static void DrivePut(uint8_t* at, const char* keyword, const char* keywordUse, uint16_t drive);

  // True when the response's end code refuses the request, its value then at endCode: anything
  // but exactly "0000", read leniently (leading blanks, digits of either case up to the first
  // other character; no digit reads as 0).
  static bool Refuses(const uint8_t* at, uint32_t* endCode);

  static void HeaderMake(FrameSlots& frame, uint32_t dataLength, uint16_t command, uint16_t subcommand);
  static uint32_t Exchange(FrameSlots& frame, uint32_t length);
};

struct BinaryCoding {
  static constexpr const FrameLayout& kLayout = kBinary;
  static constexpr bool kIsBinary = true;

  static constexpr uint32_t NumberWidth(int bytes) { return static_cast<uint32_t>(bytes); }
  static void NumberPut(uint8_t* at, uint32_t value, int bytes);
  static bool NumberGet(const uint8_t* at, int bytes, uint32_t* value);
  // n words or bytes at once; stored unless out is null. Always true.
  static bool NumbersGet(const uint8_t* at, uint32_t n, uint16_t* out, bool checked);
  static bool NumbersGet(const uint8_t* at, uint32_t n, uint8_t* out, bool checked);
  static void NumbersPut(uint8_t* at, const uint16_t* values, uint32_t n);
  static void NumbersPut(uint8_t* at, const uint8_t* values, uint32_t n);

  static constexpr uint32_t BitsWidth(uint32_t points) { return points / 2 + points % 2; }
  static bool BitsGet(const uint8_t* at, uint32_t points, uint16_t* out);

  static constexpr uint32_t kDeviceWidth = kBinaryDeviceFieldWidth;
  static constexpr uint32_t kDeviceOverreach = kBinaryDeviceFieldClears - kBinaryDeviceFieldWidth;
  // 0, or ErrDeviceInvalid for a device code text not in the table or a number the field cannot
  // carry.
  static uint32_t DevicePut(FrameSlots& frame, const CString& pointName, uint8_t* at);

  static constexpr uint32_t kDriveWidth = 6;
  static void DrivePut(uint8_t* at, const char* keyword, const char* keywordUse, uint16_t drive);

  // A non-zero end code refuses.
  static bool Refuses(const uint8_t* at, uint32_t* endCode);

  static void HeaderMake(FrameSlots& frame, uint32_t dataLength, uint16_t command, uint16_t subcommand);
  static uint32_t Exchange(FrameSlots& frame, uint32_t length);
};

}  // namespace lx36

#endif
