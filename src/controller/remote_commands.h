// The remote operation requests, subcommand 0000, responses without data. After the header
// comes one word (the mode, or the fixed 0001), and for run the clear mode and a zero byte:
//
//   1001 run          mode (2) clear mode (1) 00 (1)
//   1002 stop         0001 (2)
//   1003 pause        mode (2)
//   1005 latch clear  0001 (2)
//   1006 reset        0001 (2)
#ifndef LX36_CONTROLLER_REMOTE_COMMANDS_H
#define LX36_CONTROLLER_REMOTE_COMMANDS_H

#include <cstdint>

#include "frame/request_codes.h"

namespace lx36 {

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

template <typename Codec>
uint32_t RemoteStopCommand(const Codec& codec) {
  return RemoteWordCommand(codec, kRequestRemoteStop);
}
template <typename Codec>
uint32_t RemotePauseCommand(const Codec& codec, uint16_t mode) {
  return RemoteWordCommand(codec, kRequestRemotePause, mode);
}
template <typename Codec>
uint32_t RemoteResetCommand(const Codec& codec) {
  return RemoteWordCommand(codec, kRequestRemoteReset);
}
template <typename Codec>
uint32_t RemoteLatchClearCommand(const Codec& codec) {
  return RemoteWordCommand(codec, kRequestRemoteLatchClear);
}

}  // namespace lx36

#endif
