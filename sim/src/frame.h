// Request headers and response frames.
//
// ASCII request header, 30 characters: "5000", network (2 hex digits), PC (2), module I/O (4),
// station (2), data length (4, counting the characters from the timer on), timer (4),
// command (4), subcommand (4).
// Binary request header, 15 bytes: 50 00, network, PC, module I/O (LE16), station,
// data length (LE16, counting the bytes from the timer on), timer, command, subcommand (LE16).
#ifndef LX36SIM_FRAME_H
#define LX36SIM_FRAME_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lx36sim/controller.h"

namespace lx36sim {

struct FrameLayout {
  size_t header;     // bytes of the request header
  size_t lengthEnd;  // the data length counts from here on
};
constexpr FrameLayout kAsciiLayout{30, 18}, kBinaryLayout{15, 9};
inline const FrameLayout& LayoutOf(Coding c) { return c == Coding::kAscii ? kAsciiLayout : kBinaryLayout; }

struct RequestHeader {
  uint8_t network = 0;
  uint8_t pc = 0;
  uint16_t io = 0x03FF;
  uint8_t station = 0;
  uint16_t dataLength = 0;
  uint16_t timer = 0;
  uint16_t command = 0;
  uint16_t subcommand = 0;
};

// Decodes and checks the header of a whole request frame. Returns 0, or the end code that
// refuses the frame; header holds the fields read so far (for the response's addressing).
uint16_t DecodeRequestHeader(Coding coding, const uint8_t* frame, size_t size, RequestHeader* header);

// The whole length of the request that starts at frame, from its own data-length field:
// 0 while fewer bytes than that field's end are present.
size_t RequestFrameLength(Coding coding, const uint8_t* frame, size_t have);

std::vector<uint8_t> BuildResponse(Coding coding, const RequestHeader& header, uint16_t endCode,
                                   const std::vector<uint8_t>& data);

}  // namespace lx36sim

#endif  // LX36SIM_FRAME_H
