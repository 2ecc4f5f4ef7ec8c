#ifndef LX36_FRAME_DEVICE_FIELD_H
#define LX36_FRAME_DEVICE_FIELD_H

#include <cstdint>

#include "lx36ether/cstring.h"

namespace lx36 {

// Device fields of a request, made from a point name: the two-character device code text
// followed by the device number.
//
// ASCII field, 8 characters: code text (2), number text right-aligned in 6, "0"-filled.
// Binary field, 4 bytes: number (low 24 bits, LE), binary device code.

constexpr uint32_t kAsciiDeviceFieldWidth = 8;
constexpr uint32_t kBinaryDeviceFieldWidth = 4;
// The binary field builder clears this much from its field: the field and the 4 bytes after it, so a
// binary request reaches 4 bytes beyond its last device field even when the frame ends sooner.
constexpr uint32_t kBinaryDeviceFieldClears = 8;

// The number text that the ASCII field builder can place: at most 6 characters after the code text.
constexpr int kAsciiDeviceNumberWidth = 6;

// 0 when pointName fits an ASCII device field, else ErrDeviceInvalid. The ASCII field cannot
// refuse, so the ASCII codec calls this for each point name it places, and a device address
// that would be cut never goes out.
uint32_t DeviceFieldCheck(const CString& pointName);

// The ASCII field of a point name (slot 255): code text in two places (a one-character code
// right-aligned, blanks for a missing one), then the number text right-aligned in six, "0"-filled.
// A longer text (which DeviceFieldCheck refuses first) keeps its last six characters, so nothing
// is written outside the field.
void AsciiDeviceFieldWrite(const CString& pointName, char* field);

// The binary field of a point name (slot 265): clears kBinaryDeviceFieldClears bytes, then writes
// the number and the device code. ErrDeviceInvalid for a code text not in the device code table
// (frame/device_code_table.h) or a number text with no digit or one reaching 2^24.
uint32_t BinaryDeviceFieldWrite(const CString& pointName, uint8_t* field);

}  // namespace lx36

#endif
