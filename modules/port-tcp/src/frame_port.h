// One port: the settings from the open record, the TCP connection or UDP socket, the cancel
// flag and the trace. The exported entries forward to it.
#ifndef LX36PORT_SRC_FRAME_PORT_H
#define LX36PORT_SRC_FRAME_PORT_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame_length.h"
#include "lx36net/socket.h"
#include "port_settings.h"
#include "wire_trace.h"

namespace lx36port {

class FramePort {
 public:
  uint32_t Open(const uint8_t* record);
  uint32_t Close();
  uint32_t DataSend(const uint8_t* data, int32_t length);
  uint32_t DataReceive(uint8_t* buffer, int32_t* length);
  uint32_t Connect();
  uint32_t Disconnect();
  uint32_t Cancel(int32_t flag);
  uint32_t Ping(int32_t timeoutMs);

  WireTrace& trace() { return trace_; }

 private:
  using Deadline = std::chrono::steady_clock::time_point;

  uint32_t OpenTransport();
  uint32_t OpenUdpSocket(lx36net::Socket* out) const;
  uint32_t RenewUdpSocket();
  void DropStaleInput();
  void NoteRoute(const uint8_t* request, size_t length);
  bool AnswersRequest(const uint8_t* frame) const;
  uint32_t ReceiveTcp(uint8_t* buffer, size_t room, size_t* received);
  uint32_t ReceiveUdp(uint8_t* buffer, size_t room, size_t* received);
  uint32_t FailExchange(uint32_t code);
  uint32_t WaitCode(lx36net::NetStatus status, uint32_t timeoutCode);

  PortSettings settings_;
  // Set by a successful Open, cleared by Close: entries other than Open need it.
  bool open_ = false;
  // The resolved peer; UDP datagrams from any other sender are not a response.
  lx36net::SocketAddress peer_;
  // The connection (TCP; closed after a broken exchange until the next send) or the socket
  // (UDP; one per request unless a fixed local port is set).
  lx36net::Socket socket_;
  // Set by Cancel from any thread; the wait that sees it ends and clears it.
  lx36net::CancelFlag cancel_{false};
  WireTrace trace_;
  // The last request's coding and routing fields (network, PC, module I/O, station), which a
  // response echoes; routeSize_ 0 when the request was too short to carry them.
  Framing requestFraming_ = Framing::kAscii;
  uint8_t route_[10] = {};
  size_t routeSize_ = 0;
  // The subheader a response to the last request must carry; subheaderSize_ 0 when none can.
  uint8_t subheader_[kAsciiSubheaderSize] = {};
  size_t subheaderSize_ = 0;
  // A TCP response is read here first: the room offered and a little beyond, so that bytes
  // queued behind the frame show in the same read.
  std::vector<uint8_t> inbox_;
  // When the last exchange on the connection ended; a connection idle for a while is looked at
  // before the next request.
  Deadline lastUse_{};
};

}  // namespace lx36port

#endif
