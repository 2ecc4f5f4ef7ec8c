// Where the parts of a frame lie in each coding (characters in ASCII, bytes in binary).
//
// ASCII request:  "5000" net(2) pc(2) "03FF" "00" dataLength(4) timer(4) command(4) subcommand(4)
// ASCII response: 18 characters not examined, end code (4) at 18, data from 22.
// Binary request: 50 00 net pc FF 03 00 dataLength(LE16) timer(LE16) command(LE16) subcommand(LE16)
// Binary response: 9 bytes not examined, end code (LE16) at 9, data from 11.
#ifndef LX36_FRAME_FRAME_LAYOUT_H
#define LX36_FRAME_FRAME_LAYOUT_H

#include <cstdint>

namespace lx36 {

struct FrameLayout {
  uint32_t header;        // request data start right after the header
  uint32_t lengthFrom;    // the data-length field counts everything from here on
  uint32_t endCodeAt;     // response end code
  uint32_t responseData;  // response data start; a shorter response is refused
};

constexpr FrameLayout kAscii{30, 18, 18, 22};
constexpr FrameLayout kBinary{15, 9, 9, 11};

// The header's data length for a whole request of frameLength: timer, command, subcommand and
// request data.
constexpr uint32_t DataLength(const FrameLayout& layout, uint32_t frameLength) {
  return frameLength - layout.lengthFrom;
}

}  // namespace lx36

#endif
