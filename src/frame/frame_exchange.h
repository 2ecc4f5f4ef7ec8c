// The request header in both codings, and the exchange of one whole request frame for one
// response frame through the port module, over the link's frame buffer. The unit's header and
// exchange slots are these.
//
// Header: subheader 50 00, network, PC, module I/O 03FF, station 00, data length, timer,
// command, subcommand; each a number of 1 or 2 bytes in the unit's coding (frame/coding.h):
//   ASCII, 30 characters:  "5000" net(2) pc(2) "03FF" "00" dataLength(4) timer(4) command(4) subcommand(4)
//   Binary, 15 bytes:      50 00 net pc FF 03 00 dataLength(LE16) timer(LE16) command(LE16) subcommand(LE16)
#ifndef LX36_FRAME_FRAME_EXCHANGE_H
#define LX36_FRAME_FRAME_EXCHANGE_H

#include <cstdint>

#include "frame/unit_link.h"

namespace lx36 {

// The header with the link's numbers; the command and subcommand texts are copied unchanged.
// Nothing is written when the link holds no buffer the header fits.
void AsciiHeaderWrite(UnitLink& link, uint32_t dataLength, const char* command, const char* subcommand);
void BinaryHeaderWrite(UnitLink& link, uint16_t dataLength, uint16_t command, uint16_t subcommand);

// Sends length places of the frame buffer and receives the response over them (UnitLink::
// SendAndReceive, offered at most 2040 bytes). Then a controller refusal (EndCodeBase + its end
// code) wins over a pending cancel; only a clean answer turns into ErrCanceled.
uint32_t AsciiFrameExchange(UnitLink& link, int32_t length);
uint32_t BinaryFrameExchange(UnitLink& link, int32_t length);

}  // namespace lx36

#endif
