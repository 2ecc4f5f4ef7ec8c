// The remote operation requests, subcommand 0000, responses without data. After the header
// comes one word (the mode, or the fixed 0001), and for run the clear mode and a zero byte:
//
//   1001 run          mode (2) clear mode (1) 00 (1)
//   1002 stop         0001 (2)
//   1003 pause        mode (2)
//   1005 latch clear  0001 (2)
//   1006 reset        0001 (2)
#include "frame/codec.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {
namespace {

template <typename Codec>
uint32_t RemoteRunCommand(const Codec& codec, uint16_t mode, uint16_t clearMode) {
  return codec.Exchange(kRequestRemoteRun, [&](auto& request) {
    request.U16(mode);
    request.U8(static_cast<uint8_t>(clearMode));
    request.U8(0);
  });
}

// Pause carries the caller's mode; stop, latch clear and reset the fixed word 0001.
template <typename Codec>
uint32_t RemoteWordCommand(const Codec& codec, RequestCode command, uint16_t word = 0x0001) {
  return codec.Exchange(command, [&](auto& request) { request.U16(word); });
}

constexpr RequestCode kStop = kRequestRemoteStop;
constexpr RequestCode kPause = kRequestRemotePause;
constexpr RequestCode kLatchClear = kRequestRemoteLatchClear;
constexpr RequestCode kReset = kRequestRemoteReset;

}  // namespace

uint32_t EtherUnitTelk::CmdRemoteRun(uint16_t mode, uint16_t clearMode) {
  return RemoteRunCommand(AsciiCodec(*this), mode, clearMode);
}
uint32_t EtherUnitTelk::CmdRemoteStop() { return RemoteWordCommand(AsciiCodec(*this), kStop); }
uint32_t EtherUnitTelk::CmdRemotePause(uint16_t mode) {
  return RemoteWordCommand(AsciiCodec(*this), kPause, mode);
}
uint32_t EtherUnitTelk::CmdRemoteReset() { return RemoteWordCommand(AsciiCodec(*this), kReset); }
uint32_t EtherUnitTelk::CmdRemoteLatchClear() { return RemoteWordCommand(AsciiCodec(*this), kLatchClear); }

uint32_t EtherUnitTelkBinary::CmdRemoteRun(uint16_t mode, uint16_t clearMode) {
  return RemoteRunCommand(BinaryCodec(*this), mode, clearMode);
}
uint32_t EtherUnitTelkBinary::CmdRemoteStop() { return RemoteWordCommand(BinaryCodec(*this), kStop); }
uint32_t EtherUnitTelkBinary::CmdRemotePause(uint16_t mode) {
  return RemoteWordCommand(BinaryCodec(*this), kPause, mode);
}
uint32_t EtherUnitTelkBinary::CmdRemoteReset() { return RemoteWordCommand(BinaryCodec(*this), kReset); }
uint32_t EtherUnitTelkBinary::CmdRemoteLatchClear() {
  return RemoteWordCommand(BinaryCodec(*this), kLatchClear);
}

}  // namespace lx36
