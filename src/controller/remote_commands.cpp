// The remote operation requests, subcommand 0000, responses without data. After the header
// comes one word (the mode, or the fixed 0001), and for run the clear mode and a zero byte:
//
//            ASCII (after 30 characters)        Binary (after 15 bytes)
//   1001 run    mode (4) clear mode (2) "00"     mode (LE16) clear mode (1) 00
//   1002 stop   "0001"                           01 00
//   1003 pause  mode (4)                         mode (LE16)
//   1005 latch clear "0001"                      01 00
//   1006 reset  "0001"                           01 00
#include "frame/checked_exchange.h"
#include "frame/fields.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {
namespace {

struct RemoteData {
  uint16_t word;
  bool withClearMode;
  uint8_t clearMode;
};

constexpr RemoteData kFixedOne{0x0001, false, 0};

RemoteData RunData(uint16_t mode, uint16_t clearMode) {
  return {mode, true, static_cast<uint8_t>(clearMode)};
}
RemoteData PauseData(uint16_t mode) { return {mode, false, 0}; }

uint32_t AsciiRemoteRequest(EtherUnitTelk& unit, const char* command, const RemoteData& data) {
  const uint32_t length = kAscii.header + (data.withClearMode ? 8 : 4);
  return AsciiCheckedExchange(unit, command, "0000", length, kAscii.responseData, [&](char* fields) {
    fields = PutHex(fields, data.word, 4);
    if (data.withClearMode) PutHex(PutHex(fields, data.clearMode, 2), 0, 2);
  });
}

uint32_t BinaryRemoteRequest(EtherUnitTelk& unit, uint16_t command, const RemoteData& data) {
  const uint32_t length = kBinary.header + (data.withClearMode ? 4 : 2);
  return BinaryCheckedExchange(unit, command, 0x0000, length, kBinary.responseData, [&](uint8_t* fields) {
    PutLE16(fields, data.word);
    if (data.withClearMode) {
      fields[2] = data.clearMode;
      fields[3] = 0;
    }
  });
}

}  // namespace

uint32_t EtherUnitTelk::CmdRemoteRun(uint16_t mode, uint16_t clearMode) {
  return AsciiRemoteRequest(*this, "1001", RunData(mode, clearMode));
}
uint32_t EtherUnitTelk::CmdRemoteStop() { return AsciiRemoteRequest(*this, "1002", kFixedOne); }
uint32_t EtherUnitTelk::CmdRemotePause(uint16_t mode) {
  return AsciiRemoteRequest(*this, "1003", PauseData(mode));
}
uint32_t EtherUnitTelk::CmdRemoteReset() { return AsciiRemoteRequest(*this, "1006", kFixedOne); }
uint32_t EtherUnitTelk::CmdRemoteLatchClear() { return AsciiRemoteRequest(*this, "1005", kFixedOne); }

uint32_t EtherUnitTelkBinary::CmdRemoteRun(uint16_t mode, uint16_t clearMode) {
  return BinaryRemoteRequest(*this, 0x1001, RunData(mode, clearMode));
}
uint32_t EtherUnitTelkBinary::CmdRemoteStop() { return BinaryRemoteRequest(*this, 0x1002, kFixedOne); }
uint32_t EtherUnitTelkBinary::CmdRemotePause(uint16_t mode) {
  return BinaryRemoteRequest(*this, 0x1003, PauseData(mode));
}
uint32_t EtherUnitTelkBinary::CmdRemoteReset() { return BinaryRemoteRequest(*this, 0x1006, kFixedOne); }
uint32_t EtherUnitTelkBinary::CmdRemoteLatchClear() { return BinaryRemoteRequest(*this, 0x1005, kFixedOne); }

}  // namespace lx36
