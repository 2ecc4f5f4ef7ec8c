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

// The number text that DeviceFieldMake can place: at most 6 characters after the code text.
constexpr int kAsciiDeviceNumberWidth = 6;

// 0 when pointName fits an ASCII device field, else ErrDeviceInvalid. DeviceFieldMake cannot
// refuse, so every ASCII builder calls this for each of its point names before it builds,
// and a device address that would be cut never goes out.
uint32_t DeviceFieldCheck(const CString& pointName);

// DeviceFieldCheck of every point name of an ASCII request, before anything is built.
inline uint32_t DeviceFieldsCheck(const CString* names, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t result = DeviceFieldCheck(names[i]);
    if (result != 0) return result;
  }
  return 0;
}

}  // namespace lx36

#endif
