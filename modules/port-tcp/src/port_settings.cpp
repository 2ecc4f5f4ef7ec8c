/*
 * Turns the raw bytes of the open record into PortSettings, refusing an out-of-range protocol or
 * framing and an unterminated address, while a zero port or timeout and an empty address fall back
 * to defaults.
 */
#include "port_settings.h"

#include <climits>

#include "lx36port/port_tcp.h"

namespace lx36port {
namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t Le32(const uint8_t* p) {
  return p[0] | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Above INT_MAX the cast to int could turn negative, so such a value is held at INT_MAX
// milliseconds.
int Milliseconds(uint32_t value, int fallback) {
  if (value == 0) return fallback;
  return value > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

}  // namespace

uint32_t ReadPortSettings(const uint8_t* record, PortSettings* out) {
  // Filled locally and copied out at the end, so a refused record leaves out untouched.
  PortSettings s;
  const uint16_t port = Le16(record + LX36PORT_REC_PORT);
  if (port != 0) s.port = port;
  const uint8_t protocol = record[LX36PORT_REC_PROTOCOL];
  if (protocol > LX36PORT_PROTOCOL_UDP) return PortArgumentInvalid;
  s.udp = protocol == LX36PORT_PROTOCOL_UDP;
  const uint8_t framing = record[LX36PORT_REC_FRAMING];
  if (framing > LX36PORT_FRAMING_BINARY) return PortArgumentInvalid;
  s.framing = static_cast<Framing>(framing);
  s.connectTimeoutMs =
      Milliseconds(Le32(record + LX36PORT_REC_CONNECT_TIMEOUT), LX36PORT_DEFAULT_CONNECT_TIMEOUT_MS);
  s.responseTimeoutMs =
      Milliseconds(Le32(record + LX36PORT_REC_RESPONSE_TIMEOUT), LX36PORT_DEFAULT_RESPONSE_TIMEOUT_MS);
  const char* address = reinterpret_cast<const char*>(record + LX36PORT_REC_ADDRESS);
  size_t length = 0;
  while (length < LX36PORT_REC_ADDRESS_SIZE && address[length] != '\0') ++length;
  // The scan found no null byte within the field, so the longest usable address is one byte
  // shorter than it.
  if (length == LX36PORT_REC_ADDRESS_SIZE) return PortAddressInvalid;
  if (length > 0) s.address.assign(address, length);
  s.traceToStderr = (Le16(record + LX36PORT_REC_FLAGS) & LX36PORT_FLAG_TRACE) != 0;
  s.localPort = Le16(record + LX36PORT_REC_LOCAL_PORT);
  *out = s;
  return 0;
}

}  // namespace lx36port
