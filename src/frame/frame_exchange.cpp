// The request header in both codings, and the exchange of one whole request frame for one
// response frame through the port module, over the same frame buffer.
//
// Header: subheader 50 00, network, PC, module I/O 03FF, station 00, data length, timer,
// command, subcommand; each a number of 1 or 2 bytes in the unit's coding (frame/coding.h):
//   ASCII, 30 characters:  "5000" net(2) pc(2) "03FF" "00" dataLength(4) timer(4) command(4) subcommand(4)
//   Binary, 15 bytes:      50 00 net pc FF 03 00 dataLength(LE16) timer(LE16) command(LE16) subcommand(LE16)
#include "frame/coding.h"
#include "frame/field_writer.h"
#include "frame/frame_capacity.h"
#include "frame/frame_layout.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {
namespace {

// Sends length bytes from the frame buffer and receives the response over them. Leaves the
// received count in receivedLength; a count above the room offered is refused, since nothing
// in the buffer can then be trusted.
uint32_t SendAndReceive(UnitBase& unit, int32_t length, const FrameLayout& layout) {
  unit.receivedLength = 0;
  if (unit.sendBuffer == nullptr) return ErrNotOpen;
  if (length < 0 || static_cast<uint32_t>(length) > unit.bufferSize) return ErrSizeInvalid;
  uint32_t result = unit.Port().DataSend(unit.sendBuffer, length);
  if (result != 0) return result;
  const int32_t room = ReceiveRoom(unit, kExchangeReceiveRoom);
  int32_t count = room;
  result = unit.Port().DataReceive(unit.sendBuffer, &count);
  if (result != 0) return result;
  if (count > room) return ErrSizeInvalid;
  // A negative count is shorter than any response; nothing of it counts as received.
  if (count < 0) return ErrResponseShort;
  unit.receivedLength = count;
  if (static_cast<uint32_t>(count) < layout.responseData) return ErrResponseShort;
  return 0;
}

// A controller refusal wins over a pending cancel; only a clean answer turns into ErrCanceled.
template <typename Coding>
uint32_t ExchangeIn(EtherUnitVora& unit, int32_t length) {
  const uint32_t result = SendAndReceive(unit, length, Coding::kLayout);
  if (result != 0) return result;
  uint32_t endCode = 0;
  if (Coding::Refuses(unit.sendBuffer + Coding::kLayout.endCodeAt, &endCode)) return EndCodeBase + endCode;
  return unit.cancelRequested.load() == 1 ? ErrCanceled : 0;
}

// The header up to its command, or a writer that writes nothing when the unit holds no buffer
// the header fits.
template <typename Coding>
FieldWriter<Coding> HeaderStart(EtherUnitVora& unit, uint32_t dataLength) {
  if (unit.sendBuffer == nullptr || unit.bufferSize < Coding::kLayout.header) return FieldWriter<Coding>();
  FieldWriter<Coding> header(unit, unit.sendBuffer, Coding::kLayout.header);
  header.U8(0x50);
  header.U8(0x00);
  header.U8(unit.networkNo);
  header.U8(unit.pcNo);
  header.U16(0x03FF);
  header.U8(0x00);
  header.U16(static_cast<uint16_t>(dataLength));
  header.U16(unit.monitorTimer);
  return header;
}

}  // namespace

// The command and subcommand texts are copied unchanged.
void EtherUnitVora::FrameHeaderMake(uint32_t dataLength, const char* command, const char* subcommand) {
  FieldWriter<AsciiCoding> header = HeaderStart<AsciiCoding>(*this, dataLength);
  header.Text(command, 4);
  header.Text(subcommand, 4);
}

uint32_t EtherUnitVora::FrameExchange(int32_t length) { return ExchangeIn<AsciiCoding>(*this, length); }

void EtherUnitVora::BinFrameHeaderMake(uint16_t dataLength, uint16_t command, uint16_t subcommand) {
  FieldWriter<BinaryCoding> header = HeaderStart<BinaryCoding>(*this, dataLength);
  header.U16(command);
  header.U16(subcommand);
}

uint32_t EtherUnitVora::BinFrameExchange(int32_t length) { return ExchangeIn<BinaryCoding>(*this, length); }

}  // namespace lx36
