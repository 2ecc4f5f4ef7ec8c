// The fields and sizes of one buffer-memory request (word addresses) and one module-data request
// (byte addresses and a module number): what the builders write, and what RequestLimitThatFits
// clips the CPU-support module's limits to. Counts are 16-bit fields in both codings.
#ifndef LX36_CONTROLLER_BUFFER_SIZES_H
#define LX36_CONTROLLER_BUFFER_SIZES_H

#include <cstdint>

#include "frame/frame_layout.h"
#include "frame/request_limit.h"

namespace lx36 {

constexpr uint32_t kAsciiBufferFields = 12;  // address (8), points (4)
constexpr uint32_t kAsciiModuleFields = 16;  // address (8), bytes (4), module (4)
constexpr uint32_t kBinaryBufferFields = 6;  // address (4), points (2)
constexpr uint32_t kBinaryModuleFields = 8;  // address (4), bytes (2), module (2)
constexpr uint32_t kBufferCountMax = 0xFFFF;

// Words: 4 digits or 2 bytes each; module data: bytes, 2 digits or 1 byte each.
constexpr CommandSize kBufferReadSize{{kAscii.header + kAsciiBufferFields, 0, kAscii.responseData, 4},
                                      {kBinary.header + kBinaryBufferFields, 0, kBinary.responseData, 2},
                                      kBufferCountMax};
constexpr CommandSize kBufferWriteSize{{kAscii.header + kAsciiBufferFields, 4, kAscii.responseData, 0},
                                       {kBinary.header + kBinaryBufferFields, 2, kBinary.responseData, 0},
                                       kBufferCountMax};
constexpr CommandSize kModuleReadSize{{kAscii.header + kAsciiModuleFields, 0, kAscii.responseData, 2},
                                      {kBinary.header + kBinaryModuleFields, 0, kBinary.responseData, 1},
                                      kBufferCountMax};
constexpr CommandSize kModuleWriteSize{{kAscii.header + kAsciiModuleFields, 2, kAscii.responseData, 0},
                                       {kBinary.header + kBinaryModuleFields, 1, kBinary.responseData, 0},
                                       kBufferCountMax};

}  // namespace lx36

#endif
