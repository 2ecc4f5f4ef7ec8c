#include "frame_port.h"

#include <cstring>

#include "frame_length.h"
#include "lx36port/port_tcp.h"

namespace lx36port {

using lx36net::NetStatus;

namespace {

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
          .count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// How long a TCP connection may rest before the next request looks for bytes waiting on it
// (a peer that closed it, a late duplicate); back-to-back exchanges skip the look.
constexpr std::chrono::milliseconds kIdleRecheck(100);

}  // namespace

uint32_t FramePort::Open(const uint8_t* record) {
  if (record == nullptr) return PortArgumentInvalid;
  Close();
  PortSettings settings;
  if (uint32_t rc = ReadPortSettings(record, &settings)) return rc;
  settings_ = settings;
  trace_.SetStderr(settings_.traceToStderr || WireTrace::EnvironmentAsks());
  cancel_.store(false);
  if (uint32_t rc = OpenTransport()) return rc;
  open_ = true;
  return 0;
}

uint32_t FramePort::Close() {
  socket_.Close();
  open_ = false;
  return 0;
}

uint32_t FramePort::Connect() {
  if (!open_) return PortNotOpen;
  return socket_.IsOpen() ? 0 : OpenTransport();
}

uint32_t FramePort::Disconnect() {
  if (!open_) return PortNotOpen;
  socket_.Close();
  return 0;
}

uint32_t FramePort::Cancel(int32_t flag) {
  cancel_.store(flag != 0, std::memory_order_release);
  return 0;
}

uint32_t FramePort::Ping(int32_t timeoutMs) {
  if (!open_) return PortNotOpen;
  if (settings_.udp) return PortUnsupported;
  lx36net::Socket probe;
  const NetStatus status =
      lx36net::TcpConnect(settings_.address.c_str(), settings_.port,
                          timeoutMs > 0 ? timeoutMs : settings_.connectTimeoutMs, &cancel_, &probe);
  return WaitCode(status, PortConnectTimeout);
}

uint32_t FramePort::DataSend(const uint8_t* data, int32_t length) {
  if (!open_) return PortNotOpen;
  if (length < 0 || (length > 0 && data == nullptr)) return PortArgumentInvalid;
  if (settings_.udp && settings_.localPort == 0) {
    // Each request goes out from a socket of its own, so that nothing sent to an earlier one
    // (a late reply, a duplicate) can be taken for this request's response.
    if (uint32_t rc = RenewUdpSocket()) return rc;
  } else {
    // Back-to-back exchanges on a TCP connection skip the look: a failed exchange closes the
    // connection, so a healthy one holds nothing stale unless the peer sent a reply twice.
    const bool idle = std::chrono::steady_clock::now() - lastUse_ > kIdleRecheck;
    if (socket_.IsOpen() && (settings_.udp || idle)) DropStaleInput();
    if (!socket_.IsOpen()) {
      if (uint32_t rc = OpenTransport()) return rc;
    }
  }
  const auto size = static_cast<size_t>(length);
  NetStatus status = settings_.udp
                         ? lx36net::UdpSendTo(socket_, data, size, peer_)
                         : lx36net::SendAll(socket_, data, size, settings_.responseTimeoutMs, &cancel_);
  if (status != NetStatus::kOk) {
    const uint32_t rc = WaitCode(status, PortSendFailed);
    return FailExchange(rc == PortSocketError ? static_cast<uint32_t>(PortSendFailed) : rc);
  }
  NoteRoute(data, size);
  trace_.Frame(LX36PORT_TRACE_SENT, data, size);
  return 0;
}

void FramePort::NoteRoute(const uint8_t* request, size_t length) {
  routeSize_ = 0;
  subheaderSize_ = 0;
  if (length == 0) return;
  requestFraming_ = settings_.framing == Framing::kAuto ? DetectFraming(request[0]) : settings_.framing;
  if (length < HeadSize(requestFraming_)) return;
  const RouteField field = RouteOf(requestFraming_);
  std::memcpy(route_, request + field.at, field.size);
  routeSize_ = field.size;
  if (AnsweringSubheader(requestFraming_, request, subheader_))
    subheaderSize_ = SubheaderSize(requestFraming_);
}

namespace {

// Hexadecimal digits match in either case.
bool SameField(Framing framing, const uint8_t* a, const uint8_t* b, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    uint8_t x = a[i];
    uint8_t y = b[i];
    if (framing == Framing::kAscii) {
      x = static_cast<uint8_t>(x >= 'a' && x <= 'f' ? x - 'a' + 'A' : x);
      y = static_cast<uint8_t>(y >= 'a' && y <= 'f' ? y - 'a' + 'A' : y);
    }
    if (x != y) return false;
  }
  return true;
}

}  // namespace

// A response echoes the coding and routing fields of its request and carries the subheader
// that answers the request's; anything else answers some other request (or none).
bool FramePort::AnswersRequest(const uint8_t* frame) const {
  if (routeSize_ == 0) return true;
  const Framing framing = settings_.framing == Framing::kAuto ? DetectFraming(frame[0]) : settings_.framing;
  if (framing != requestFraming_) return false;
  if (!SameField(framing, frame, subheader_, subheaderSize_)) return false;
  return SameField(framing, frame + RouteOf(framing).at, route_, routeSize_);
}

uint32_t FramePort::DataReceive(uint8_t* buffer, int32_t* length) {
  if (length == nullptr) return PortArgumentInvalid;
  const int32_t room = *length;
  *length = 0;
  if (!open_) return PortNotOpen;
  if (buffer == nullptr || room <= 0) return PortArgumentInvalid;
  if (!socket_.IsOpen()) return PortNotOpen;
  size_t received = 0;
  const uint32_t rc = settings_.udp ? ReceiveUdp(buffer, static_cast<size_t>(room), &received)
                                    : ReceiveTcp(buffer, static_cast<size_t>(room), &received);
  if (rc != 0) return rc;
  lastUse_ = std::chrono::steady_clock::now();
  trace_.Frame(LX36PORT_TRACE_RECEIVED, buffer, received);
  *length = static_cast<int32_t>(received);
  return 0;
}

uint32_t FramePort::OpenTransport() {
  socket_.Close();
  if (settings_.udp) {
    if (lx36net::Resolve(settings_.address.c_str(), settings_.port, &peer_) != NetStatus::kOk) {
      return PortAddressInvalid;
    }
    return OpenUdpSocket(&socket_);
  }
  const NetStatus status = lx36net::TcpConnect(settings_.address.c_str(), settings_.port,
                                               settings_.connectTimeoutMs, &cancel_, &socket_);
  lastUse_ = std::chrono::steady_clock::now();
  return WaitCode(status, PortConnectTimeout);
}

// Whatever waits before a request cannot be its response: a late reply or stray bytes. A TCP
// connection that holds such bytes (or was closed by the peer while idle) is replaced.
void FramePort::DropStaleInput() {
  uint8_t scrap[512];
  size_t received = 0;
  if (settings_.udp) {
    bool truncated = false;
    while (lx36net::UdpReceiveFrom(socket_, scrap, sizeof scrap, &received, nullptr, &truncated, 0,
                                   nullptr) == NetStatus::kOk) {
      trace_.Frame(LX36PORT_TRACE_DISCARDED, scrap, received);
    }
    return;
  }
  const NetStatus status = lx36net::ReceiveSome(socket_, scrap, sizeof scrap, &received, 0, nullptr);
  if (status == NetStatus::kTimeout) return;
  if (status == NetStatus::kOk) trace_.Frame(LX36PORT_TRACE_DISCARDED, scrap, received);
  socket_.Close();
}

// Reads whatever arrives, up to the room and a little beyond, until the frame's own length
// field says it is whole. The first read waits (right after a request nothing can be there
// yet); later ones take what is there and wait only when nothing is. Bytes beyond the frame
// were queued behind it: a reply sent twice, or a frame nobody asked for.
uint32_t FramePort::ReceiveTcp(uint8_t* buffer, size_t room, size_t* received) {
  const Deadline deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.responseTimeoutMs);
  constexpr size_t kBehind = 64;
  if (inbox_.size() < room + kBehind) inbox_.resize(room + kBehind);
  const size_t capacity = room + kBehind;
  size_t got = 0;
  size_t total = 0;  // 0 until the head is in
  bool wait = true;
  while (total == 0 || got < total) {
    size_t n = 0;
    NetStatus status =
        wait ? NetStatus::kTimeout : lx36net::ReceiveReady(socket_, inbox_.data() + got, capacity - got, &n);
    if (status == NetStatus::kTimeout) {
      status = lx36net::ReceiveSome(socket_, inbox_.data() + got, capacity - got, &n, RemainingMs(deadline),
                                    &cancel_);
    }
    if (status != NetStatus::kOk) return FailExchange(WaitCode(status, PortResponseTimeout));
    got += n;
    wait = false;
    if (total == 0 && got >= kShortestHead) {
      const Framing framing =
          settings_.framing == Framing::kAuto ? DetectFraming(inbox_[0]) : settings_.framing;
      if (got < HeadSize(framing)) continue;
      if (!FrameLengthFromHead(framing, inbox_.data(), &total)) return FailExchange(PortFrameMalformed);
      if (total > room) return FailExchange(PortResponseTooLong);
    }
  }
  if (got > total) {
    trace_.Frame(LX36PORT_TRACE_DISCARDED, inbox_.data() + total, got - total);
    return FailExchange(PortResponseMismatch);
  }
  if (!AnswersRequest(inbox_.data())) return FailExchange(PortResponseMismatch);
  std::memcpy(buffer, inbox_.data(), total);
  *received = total;
  return 0;
}

// One datagram from the peer is one frame; its length field must say exactly its size.
uint32_t FramePort::ReceiveUdp(uint8_t* buffer, size_t room, size_t* received) {
  const Deadline deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(settings_.responseTimeoutMs);
  for (;;) {
    size_t size = 0;
    bool truncated = false;
    lx36net::SocketAddress from;
    const NetStatus status = lx36net::UdpReceiveFrom(socket_, buffer, room, &size, &from, &truncated,
                                                     RemainingMs(deadline), &cancel_);
    if (status != NetStatus::kOk) return FailExchange(WaitCode(status, PortResponseTimeout));
    if (from != peer_) {
      trace_.Frame(LX36PORT_TRACE_DISCARDED, buffer, size);
      continue;
    }
    if (truncated) return FailExchange(PortResponseTooLong);
    if (size < kShortestHead) return FailExchange(PortFrameMalformed);
    const Framing framing =
        settings_.framing == Framing::kAuto ? DetectFraming(buffer[0]) : settings_.framing;
    size_t total = 0;
    if (size < HeadSize(framing) || !FrameLengthFromHead(framing, buffer, &total) || total != size) {
      return FailExchange(PortFrameMalformed);
    }
    if (!AnswersRequest(buffer)) return FailExchange(PortResponseMismatch);
    *received = size;
    return 0;
  }
}

// After a broken exchange a reply may still be on its way. TCP: the connection goes, and the
// next send connects again. UDP: the next send opens a new socket (or, on a fixed local port,
// first drops what waits).
uint32_t FramePort::FailExchange(uint32_t code) {
  if (!settings_.udp) socket_.Close();
  return code;
}

// The new socket is opened before the old one closes, so its local port differs and whatever
// is addressed to the old one is dropped by the system.
uint32_t FramePort::RenewUdpSocket() {
  lx36net::Socket fresh;
  if (uint32_t rc = OpenUdpSocket(&fresh)) return rc;
  socket_ = std::move(fresh);
  return 0;
}

// A loopback peer answers from the loopback address; any other needs every interface.
uint32_t FramePort::OpenUdpSocket(lx36net::Socket* out) const {
  const bool loopback = (peer_.ipv4 >> 24) == 127;
  const NetStatus status =
      lx36net::UdpOpen(loopback ? "127.0.0.1" : "0.0.0.0", settings_.localPort, out, nullptr);
  return status == NetStatus::kOk ? 0 : PortSocketError;
}

uint32_t FramePort::WaitCode(NetStatus status, uint32_t timeoutCode) {
  switch (status) {
    case NetStatus::kOk:
      return 0;
    case NetStatus::kTimeout:
      return timeoutCode;
    case NetStatus::kClosed:
      return PortPeerClosed;
    case NetStatus::kCanceled:
      cancel_.store(false, std::memory_order_release);
      return PortCanceled;
    case NetStatus::kRefused:
      return PortConnectRefused;
    case NetStatus::kAddressInvalid:
      return PortAddressInvalid;
    case NetStatus::kError:
      break;
  }
  return PortSocketError;
}

}  // namespace lx36port
