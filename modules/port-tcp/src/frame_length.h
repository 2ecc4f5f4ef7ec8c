// Where a response frame ends, from its own length field.
//
// ASCII response head, 18 characters: subheader (4), network (2), PC (2), module I/O (4),
// station (2), data length (4 hexadecimal characters, counting the characters from offset 18).
// Binary response head, 9 bytes: subheader (2), network, PC, module I/O (LE16), station,
// data length (LE16, counting the bytes from byte 9).
#ifndef LX36PORT_SRC_FRAME_LENGTH_H
#define LX36PORT_SRC_FRAME_LENGTH_H

#include <cstddef>
#include <cstdint>

namespace lx36port {

enum class Framing { kAuto = 0, kAscii = 1, kBinary = 2 };

constexpr size_t kAsciiHeadSize = 18;
constexpr size_t kBinaryHeadSize = 9;
constexpr size_t kShortestHead = kBinaryHeadSize;

// The coding of a frame that starts with firstByte: an ASCII hexadecimal digit means ASCII.
Framing DetectFraming(uint8_t firstByte);

size_t HeadSize(Framing framing);  // framing is kAscii or kBinary

// The whole frame length that the head (HeadSize bytes) announces; false when the ASCII length
// field holds anything but four hexadecimal digits.
bool FrameLengthFromHead(Framing framing, const uint8_t* head, size_t* total);

// Where the routing fields (network, PC, module I/O, station) lie in a head of either
// direction: ASCII characters 4 to 13, binary bytes 2 to 6.
struct RouteField {
  size_t at;
  size_t size;
};
RouteField RouteOf(Framing framing);  // framing is kAscii or kBinary

// The subheader opens every head: ASCII characters 0 to 3 ("5000" asks, "D000" answers),
// binary bytes 0 and 1 (50 00, D0 00). A response's subheader is its request's with the top bit
// of the first byte set (the first hexadecimal digit raised by 8 in ASCII).
constexpr size_t kAsciiSubheaderSize = 4;
constexpr size_t kBinarySubheaderSize = 2;
size_t SubheaderSize(Framing framing);  // framing is kAscii or kBinary
// The response subheader that answers request's (SubheaderSize bytes) into answer; false for
// an ASCII request whose subheader is not hexadecimal digits, which nothing answers.
bool AnsweringSubheader(Framing framing, const uint8_t* request, uint8_t* answer);

}  // namespace lx36port

#endif
