#include "frame/frame_exchange.h"

#include "frame/coding.h"
#include "frame/field_writer.h"
#include "frame/frame_capacity.h"
#include "frame/frame_layout.h"

namespace lx36 {
namespace {

template <typename Coding>
uint32_t ExchangeIn(UnitLink& link, int32_t length) {
  const uint32_t result =
      link.SendAndReceive(length, ReceiveRoom(link, kExchangeReceiveRoom), Coding::kLayout.responseData);
  if (result != 0) return result;
  uint32_t endCode = 0;
  if (Coding::Refuses(link.Buffer() + Coding::kLayout.endCodeAt, &endCode)) return EndCodeBase + endCode;
  return link.CancelPending() ? ErrCanceled : 0;
}

// The header up to its command, or a writer that writes nothing when the link holds no buffer
// the header fits.
template <typename Coding>
FieldWriter<Coding> HeaderStart(UnitLink& link, uint32_t dataLength) {
  if (link.Buffer() == nullptr || link.BufferSize() < Coding::kLayout.header) return FieldWriter<Coding>();
  FieldWriter<Coding> header(link.Buffer(), Coding::kLayout.header);
  header.U8(0x50);
  header.U8(0x00);
  header.U8(link.NetworkNo());
  header.U8(link.PcNo());
  header.U16(0x03FF);
  header.U8(0x00);
  header.U16(static_cast<uint16_t>(dataLength));
  header.U16(link.MonitorTimer());
  return header;
}

}  // namespace

void AsciiHeaderWrite(UnitLink& link, uint32_t dataLength, const char* command, const char* subcommand) {
  FieldWriter<AsciiCoding> header = HeaderStart<AsciiCoding>(link, dataLength);
  header.Text(command, 4);
  header.Text(subcommand, 4);
}

void BinaryHeaderWrite(UnitLink& link, uint16_t dataLength, uint16_t command, uint16_t subcommand) {
  FieldWriter<BinaryCoding> header = HeaderStart<BinaryCoding>(link, dataLength);
  header.U16(command);
  header.U16(subcommand);
}

uint32_t AsciiFrameExchange(UnitLink& link, int32_t length) { return ExchangeIn<AsciiCoding>(link, length); }

uint32_t BinaryFrameExchange(UnitLink& link, int32_t length) {
  return ExchangeIn<BinaryCoding>(link, length);
}

}  // namespace lx36
