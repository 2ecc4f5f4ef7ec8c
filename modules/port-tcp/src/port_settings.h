// The port module's settings, read from the host-owned bytes of the open record.
#ifndef LX36PORT_SRC_PORT_SETTINGS_H
#define LX36PORT_SRC_PORT_SETTINGS_H

#include <cstdint>
#include <string>

#include "frame_length.h"

namespace lx36port {

struct PortSettings {
  std::string address = "127.0.0.1";
  uint16_t port = 5000;
  bool udp = false;
  uint16_t localPort = 0;  // UDP: 0 for a new ephemeral port per request
  Framing framing = Framing::kAuto;
  int connectTimeoutMs = 3000;
  int responseTimeoutMs = 5000;
  bool traceToStderr = false;
};

// Reads the settings at record (see lx36port/port_tcp.h for the offsets), defaults for zeros.
// Returns 0 or the port module's code for a value it cannot use.
uint32_t ReadPortSettings(const uint8_t* record, PortSettings* out);

}  // namespace lx36port

#endif
