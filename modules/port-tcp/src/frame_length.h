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

}  // namespace lx36port

#endif
