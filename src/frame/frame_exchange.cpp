// The request header in both codings, and the exchange of one whole request frame for one
// response frame through the port module, over the same frame buffer.
//
// ASCII header, 30 characters, numbers in upper-case hexadecimal:
//   "5000" net(2) pc(2) "03FF" "00" dataLength(4) timer(4) command(4) subcommand(4)
// Binary header, 15 bytes:
//   50 00 net pc FF 03 00 dataLength(LE16) timer(LE16) command(LE16) subcommand(LE16)
#include <algorithm>
#include <cstring>

#include "frame/fields.h"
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
uint32_t EndCodeResult(const UnitBase& unit, uint32_t endCode) {
  if (endCode != 0) return EndCodeBase + endCode;
  return unit.cancelRequested == 1 ? ErrCanceled : 0;
}

bool HeaderFits(const UnitBase& unit, const FrameLayout& layout) {
  return unit.sendBuffer != nullptr && unit.bufferSize >= layout.header;
}

}  // namespace

void EtherUnitVora::FrameHeaderMake(uint32_t dataLength, const char* command, const char* subcommand) {
  if (!HeaderFits(*this, kAscii)) return;
  char* text = reinterpret_cast<char*>(sendBuffer);
  std::copy_n("5000", 4, text);
  text = PutHex(text + 4, networkNo, 2);
  text = PutHex(text, pcNo, 2);
  std::copy_n("03FF00", 6, text);
  text = PutHex(text + 6, dataLength, 4);
  text = PutHex(text, monitorTimer, 4);
  std::memcpy(text, command, 4);
  std::memcpy(text + 4, subcommand, 4);
}

uint32_t EtherUnitVora::FrameExchange(int32_t length) {
  const uint32_t result = SendAndReceive(*this, length, kAscii);
  if (result != 0) return result;
  const char* endCode = reinterpret_cast<const char*>(sendBuffer) + kAscii.endCodeAt;
  if (std::memcmp(endCode, "0000", 4) == 0) return EndCodeResult(*this, 0);
  // Not a clean "0000": read it as leniently as the controller may write it; a text without a
  // digit still is a refusal (EndCodeBase itself).
  return EndCodeBase + GetHexLeading(endCode, 4);
}

void EtherUnitVora::BinFrameHeaderMake(uint16_t dataLength, uint16_t command, uint16_t subcommand) {
  if (!HeaderFits(*this, kBinary)) return;
  uint8_t* bytes = sendBuffer;
  bytes[0] = 0x50;
  bytes[1] = 0x00;
  bytes[2] = networkNo;
  bytes[3] = pcNo;
  PutLE16(bytes + 4, 0x03FF);
  bytes[6] = 0x00;
  PutLE16(bytes + 7, dataLength);
  PutLE16(bytes + 9, monitorTimer);
  PutLE16(bytes + 11, command);
  PutLE16(bytes + 13, subcommand);
}

uint32_t EtherUnitVora::BinFrameExchange(int32_t length) {
  const uint32_t result = SendAndReceive(*this, length, kBinary);
  if (result != 0) return result;
  return EndCodeResult(*this, GetLE16(sendBuffer + kBinary.endCodeAt));
}

}  // namespace lx36
