// The remote operation requests, subcommand 0000, responses without data.
//
// ASCII, after the 30-character header:      Binary, after the 15-byte header:
//   1001 run    mode (4) clear mode (2) "00"     0x1001  mode (LE16) clear mode (1) 0
//   1002 stop   "0001"                           0x1002  01 00
//   1003 pause  mode (4)                         0x1003  mode (LE16)
//   1005 latch clear "0001"                      0x1005  01 00
//   1006 reset  "0001"                           0x1006  01 00
#include "controller/frame_room.h"
#include "frame/fields.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {
namespace {

constexpr int kAsciiData = 30;
constexpr int kAsciiLengthFrom = 18;
constexpr int kAsciiResponse = 22;
constexpr int kBinaryData = 15;
constexpr int kBinaryLengthFrom = 9;
constexpr int kBinaryResponse = 11;

// One ASCII request whose data are hexadecimal fields of the given widths.
uint32_t AsciiRemoteRequest(EtherUnitTelk& unit, const char* command, const uint32_t* values,
                            const int* widths, int fields) {
  int dataLength = 0;
  for (int i = 0; i < fields; ++i) dataLength += widths[i];
  const uint32_t length = static_cast<uint32_t>(kAsciiData + dataLength);
  const uint32_t result = FrameRoomCheck(unit, length, kAsciiResponse);
  if (result != 0) return result;
  unit.FrameHeaderMake(length - kAsciiLengthFrom, command, "0000");
  char* field = reinterpret_cast<char*>(unit.sendBuffer) + kAsciiData;
  for (int i = 0; i < fields; ++i) field = PutHex(field, values[i], widths[i]);
  return unit.FrameExchange(static_cast<int32_t>(length));
}

uint32_t BinaryRemoteRequest(EtherUnitTelk& unit, uint16_t command, uint16_t word, bool runFields,
                             uint8_t clearMode) {
  const uint32_t length = kBinaryData + (runFields ? 4 : 2);
  const uint32_t result = FrameRoomCheck(unit, length, kBinaryResponse);
  if (result != 0) return result;
  unit.BinFrameHeaderMake(static_cast<uint16_t>(length - kBinaryLengthFrom), command, 0x0000);
  uint8_t* field = unit.sendBuffer + kBinaryData;
  PutLE16(field, word);
  if (runFields) {
    field[2] = clearMode;
    field[3] = 0;
  }
  return unit.BinFrameExchange(static_cast<int32_t>(length));
}

// The fixed request data of stop, reset and latch clear.
constexpr uint32_t kOne[] = {0x0001};
constexpr int kWordWidth[] = {4};

}  // namespace

uint32_t EtherUnitTelk::CmdRemoteRun(uint16_t mode, uint16_t clearMode) {
  const uint32_t values[] = {mode, clearMode, 0};
  const int widths[] = {4, 2, 2};
  return AsciiRemoteRequest(*this, "1001", values, widths, 3);
}

uint32_t EtherUnitTelk::CmdRemoteStop() { return AsciiRemoteRequest(*this, "1002", kOne, kWordWidth, 1); }

uint32_t EtherUnitTelk::CmdRemotePause(uint16_t mode) {
  const uint32_t values[] = {mode};
  return AsciiRemoteRequest(*this, "1003", values, kWordWidth, 1);
}

uint32_t EtherUnitTelk::CmdRemoteReset() { return AsciiRemoteRequest(*this, "1006", kOne, kWordWidth, 1); }

uint32_t EtherUnitTelk::CmdRemoteLatchClear() { return AsciiRemoteRequest(*this, "1005", kOne, kWordWidth, 1); }

uint32_t EtherUnitTelkBinary::CmdRemoteRun(uint16_t mode, uint16_t clearMode) {
  return BinaryRemoteRequest(*this, 0x1001, mode, true, static_cast<uint8_t>(clearMode));
}

uint32_t EtherUnitTelkBinary::CmdRemoteStop() { return BinaryRemoteRequest(*this, 0x1002, 0x0001, false, 0); }

uint32_t EtherUnitTelkBinary::CmdRemotePause(uint16_t mode) {
  return BinaryRemoteRequest(*this, 0x1003, mode, false, 0);
}

uint32_t EtherUnitTelkBinary::CmdRemoteReset() { return BinaryRemoteRequest(*this, 0x1006, 0x0001, false, 0); }

uint32_t EtherUnitTelkBinary::CmdRemoteLatchClear() {
  return BinaryRemoteRequest(*this, 0x1005, 0x0001, false, 0);
}

}  // namespace lx36
