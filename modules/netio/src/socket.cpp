#include "lx36net/socket.h"

#include <chrono>

#include "socket_os.h"

namespace lx36net {
namespace {

constexpr int kSliceMs = 10;  // how often a wait looks at the cancel flag

// Written on failure and not cleared by a success, so it means something only right after a call
// on the same thread has failed.
thread_local int lastError = 0;

// Must run directly after the failing call: another system call in between could replace the error
// code that os::Error() reads. Codes that are neither a lost peer nor a refusal become kError.
NetStatus Fail() {
  lastError = os::Error();
  if (os::PeerGone(lastError)) return NetStatus::kClosed;
  if (os::Refused(lastError)) return NetStatus::kRefused;
  return NetStatus::kError;
}

// A null flag means the wait cannot be canceled. The flag is only read here; whoever set it has to
// clear it, or the next wait ends at once too.
bool Canceled(const CancelFlag* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_acquire);
}

// Waits for the socket in slices so that a cancel is seen within one slice.
NetStatus WaitFor(NativeSocket s, os::Wait what, int timeoutMs, const CancelFlag* cancel) {
  using Clock = std::chrono::steady_clock;
  // A negative timeout means no end; the deadline is then a mere placeholder, as both later uses
  // test timeoutMs first.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    if (Canceled(cancel)) return NetStatus::kCanceled;
    int slice = kSliceMs;
    if (timeoutMs >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      // The last slice shrinks to the time left: a timeout of 25 ms gives waits of about 10, 10
      // and 5 ms. Below one millisecond the count truncates to 0, so the loop polls without
      // sleeping until the deadline passes.
      slice = left < kSliceMs ? static_cast<int>(left < 0 ? 0 : left) : kSliceMs;
    }
    const int ready = os::WaitOnce(s, what, slice);
    if (ready < 0) return Fail();
    if (ready > 0) return NetStatus::kOk;
    // Tested after the wait, so a timeout of 0 still polls the socket once before it gives
    // kTimeout.
    if (timeoutMs >= 0 && Clock::now() >= deadline) return NetStatus::kTimeout;
  }
}

sockaddr_in ToNative(const SocketAddress& address) {
  sockaddr_in native{};
  native.sin_family = AF_INET;
  native.sin_addr.s_addr = htonl(address.ipv4);
  native.sin_port = htons(address.port);
  return native;
}

SocketAddress FromNative(const sockaddr_in& native) {
  SocketAddress address;
  address.ipv4 = ntohl(native.sin_addr.s_addr);
  address.port = ntohs(native.sin_port);
  return address;
}

NetStatus OpenSocket(int type, Socket* out) {
  // Winsock refuses every socket call before its startup, so this has to come first.
  if (!NetStartup()) return Fail();
  const auto s = ::socket(AF_INET, type, type == SOCK_STREAM ? IPPROTO_TCP : IPPROTO_UDP);
  if (static_cast<NativeSocket>(s) == kNoSocket) return Fail();
  *out = Socket(static_cast<NativeSocket>(s));
  return NetStatus::kOk;
}

// Port 0 lets the system choose a free port; boundPort, when not null, then receives the port
// really taken.
NetStatus BindTo(const Socket& s, const char* host, uint16_t port, uint16_t* boundPort) {
  SocketAddress address;
  if (NetStatus rc = Resolve(host, port, &address); rc != NetStatus::kOk) return rc;
  sockaddr_in native = ToNative(address);
  if (::bind(s.native(), reinterpret_cast<sockaddr*>(&native), sizeof native) != 0) return Fail();
  if (boundPort != nullptr) {
    // The requested address still says 0 after such a bind, so the chosen port has to be read back
    // from the socket.
    sockaddr_in bound{};
    os::SockLen length = sizeof bound;
    if (::getsockname(s.native(), reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
      return Fail();
    }
    *boundPort = ntohs(bound.sin_port);
  }
  return NetStatus::kOk;
}

}  // namespace

const char* NetStatusName(NetStatus status) {
  switch (status) {
    case NetStatus::kOk:
      return "ok";
    case NetStatus::kTimeout:
      return "timeout";
    case NetStatus::kClosed:
      return "closed by peer";
    case NetStatus::kCanceled:
      return "canceled";
    case NetStatus::kRefused:
      return "connection refused";
    case NetStatus::kAddressInvalid:
      return "address not resolved";
    case NetStatus::kError:
      return "socket error";
  }
  // Reached only by a value outside the enumeration, for example one cast from an integer.
  return "unknown";
}

int LastSystemError() { return lastError; }

bool NetStartup() {
#if defined(_WIN32)
  // One WSAStartup for the process; a static initialiser runs it exactly once, thread-safely.
  static const bool started = [] {
    WSADATA data;
    // The result is kept with the static, so a failed startup is not tried again and later calls
    // return false as well.
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
#else
  return true;
#endif
}

// Gives an IPv4 address in host byte order; a null host means loopback. out is written only on
// success. A failed name lookup gives kAddressInvalid and leaves the stored system error as it
// was.
NetStatus Resolve(const char* host, uint16_t port, SocketAddress* out) {
  if (!NetStartup()) return Fail();
  if (host == nullptr) host = "127.0.0.1";
  in_addr numeric{};
  // Numeric text is settled here without the resolver, which may block on a name lookup that
  // neither a timeout nor a cancel can end.
  if (::inet_pton(AF_INET, host, &numeric) == 1) {
    out->ipv4 = ntohl(numeric.s_addr);
    out->port = port;
    return NetStatus::kOk;
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) {
    return NetStatus::kAddressInvalid;
  }
  *out = FromNative(*reinterpret_cast<const sockaddr_in*>(found->ai_addr));
  // The lookup was made without a service, so the address found carries no port of its own.
  out->port = port;
  ::freeaddrinfo(found);
  return NetStatus::kOk;
}

// The old descriptor is closed before the new one is taken over. Without the self test, moving a
// socket onto itself would close the descriptor it should keep.
Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    Close();
    native_ = other.Release();
  }
  return *this;
}

// Hands ownership to the caller: this object forgets the descriptor, so a later Close does nothing
// to it.
NativeSocket Socket::Release() {
  const NativeSocket native = native_;
  native_ = kNoSocket;
  return native;
}

void Socket::Close() {
  if (native_ != kNoSocket) os::CloseNative(native_);
  // Resetting the field makes a second Close harmless; the system may already have given the same
  // number to another socket.
  native_ = kNoSocket;
}

// After a failure out is closed, whatever it held before. The timeout covers the wait for the
// connection, not the name lookup before it.
NetStatus TcpConnect(const char* host, uint16_t port, int timeoutMs, const CancelFlag* cancel, Socket* out) {
  out->Close();
  SocketAddress address;
  if (NetStatus rc = Resolve(host, port, &address); rc != NetStatus::kOk) return rc;
  Socket s;
  if (NetStatus rc = OpenSocket(SOCK_STREAM, &s); rc != NetStatus::kOk) return rc;
  // Has to precede connect, which would otherwise block for as long as the system likes, beyond
  // the reach of timeoutMs and cancel.
  if (!os::SetNonBlocking(s.native())) return Fail();
  sockaddr_in native = ToNative(address);
  if (::connect(s.native(), reinterpret_cast<sockaddr*>(&native), sizeof native) != 0) {
    if (!os::WouldBlock(os::Error())) return Fail();
    if (NetStatus rc = WaitFor(s.native(), os::Wait::kWrite, timeoutMs, cancel); rc != NetStatus::kOk) {
      return rc;
    }
    // Writable only means that the attempt has ended, well or badly. SO_ERROR tells which: 0 for
    // connected, otherwise the reason.
    int error = 0;
    os::SockLen length = sizeof error;
    if (::getsockopt(s.native(), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0) {
      return Fail();
    }
    if (error != 0) {
      // This code comes from the socket option and not from the thread's error state, so Fail
      // would record the wrong one.
      lastError = error;
      return os::Refused(error) ? NetStatus::kRefused : NetStatus::kError;
    }
  }
  // Turns off the delay that gathers small writes, so a short frame goes out at once. The result
  // is ignored because the connection works without it.
  int on = 1;
  ::setsockopt(s.native(), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
  *out = std::move(s);
  return NetStatus::kOk;
}

NetStatus TcpListen(const char* host, uint16_t port, Socket* out, uint16_t* boundPort) {
  out->Close();
  Socket s;
  if (NetStatus rc = OpenSocket(SOCK_STREAM, &s); rc != NetStatus::kOk) return rc;
#if !defined(_WIN32)
  // A restarted server may take its port again at once; on Windows the same option would let
  // two servers share one port, so it stays off there.
  int on = 1;
  ::setsockopt(s.native(), SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
#endif
  if (NetStatus rc = BindTo(s, host, port, boundPort); rc != NetStatus::kOk) return rc;
  // The system's longest queue of connections not yet accepted: a burst of connects waits in it
  // instead of being dropped and retried a second later.
  if (::listen(s.native(), SOMAXCONN) != 0) return Fail();
  // A connection can vanish between the wake-up and accept; on a blocking listener, accept would
  // then hang past the timeout.
  if (!os::SetNonBlocking(s.native())) return Fail();
  *out = std::move(s);
  return NetStatus::kOk;
}

NetStatus TcpBindClosed(const char* host, uint16_t port, Socket* out, uint16_t* boundPort) {
  out->Close();
  Socket s;
  if (NetStatus rc = OpenSocket(SOCK_STREAM, &s); rc != NetStatus::kOk) return rc;
  if (NetStatus rc = BindTo(s, host, port, boundPort); rc != NetStatus::kOk) return rc;
  *out = std::move(s);
  return NetStatus::kOk;
}

NetStatus TcpAccept(const Socket& listener, int timeoutMs, const CancelFlag* cancel, Socket* out,
                    SocketAddress* peer) {
  out->Close();
  for (;;) {
    // Each pass waits with the full timeoutMs again, so a connection lost before accept starts the
    // time anew.
    if (NetStatus rc = WaitFor(listener.native(), os::Wait::kRead, timeoutMs, cancel); rc != NetStatus::kOk) {
      return rc;
    }
    sockaddr_in from{};
    os::SockLen length = sizeof from;
    const auto s = ::accept(listener.native(), reinterpret_cast<sockaddr*>(&from), &length);
    if (static_cast<NativeSocket>(s) == kNoSocket) {
      // The connection may have gone between the wake-up and accept: wait again.
      if (os::WouldBlock(os::Error()) || os::PeerGone(os::Error())) continue;
      return Fail();
    }
    Socket accepted(static_cast<NativeSocket>(s));
    // Set for each connection because POSIX systems differ in whether an accepted socket inherits
    // the mode; Linux does not pass it on.
    if (!os::SetNonBlocking(accepted.native())) return Fail();
    int on = 1;
    ::setsockopt(accepted.native(), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    if (peer != nullptr) *peer = FromNative(from);
    *out = std::move(accepted);
    return NetStatus::kOk;
  }
}

// Sends first and waits only when the system's buffer is full. timeoutMs limits each such wait,
// not the whole transfer. After a failure part of the data may already have gone out, and the
// caller is not told how much.
NetStatus SendAll(const Socket& socket, const void* data, size_t length, int timeoutMs,
                  const CancelFlag* cancel) {
  const char* p = static_cast<const char*>(data);
  while (length > 0) {
    const auto n = ::send(socket.native(), p, static_cast<os::IoLength>(length), os::kSendFlags);
    if (n < 0) {
      if (!os::WouldBlock(os::Error()) && !os::Interrupted(os::Error())) return Fail();
      if (NetStatus rc = WaitFor(socket.native(), os::Wait::kWrite, timeoutMs, cancel);
          rc != NetStatus::kOk) {
        return rc;
      }
      continue;
    }
    // send may take only part: of 1000 bytes it may accept 600, and the next pass offers the other
    // 400.
    p += n;
    length -= static_cast<size_t>(n);
  }
  return NetStatus::kOk;
}

NetStatus ReceiveSome(const Socket& socket, void* buffer, size_t room, size_t* received, int timeoutMs,
                      const CancelFlag* cancel) {
  *received = 0;
  // A receive with no room returns 0, which would look like a peer that closed.
  if (room == 0) return NetStatus::kError;
  // Returns after the first successful read with whatever was there, from 1 to room bytes. TCP
  // keeps no message borders, so the caller must collect a frame over several calls.
  for (;;) {
    if (NetStatus rc = WaitFor(socket.native(), os::Wait::kRead, timeoutMs, cancel); rc != NetStatus::kOk) {
      return rc;
    }
    const auto n = ::recv(socket.native(), static_cast<char*>(buffer), static_cast<os::IoLength>(room), 0);
    if (n == 0) return NetStatus::kClosed;
    if (n < 0) {
      if (os::WouldBlock(os::Error()) || os::Interrupted(os::Error())) continue;
      return Fail();
    }
    *received = static_cast<size_t>(n);
    return NetStatus::kOk;
  }
}

// Reads like ReceiveSome but never waits: kTimeout here means that nothing has arrived yet.
NetStatus ReceiveReady(const Socket& socket, void* buffer, size_t room, size_t* received) {
  *received = 0;
  if (room == 0) return NetStatus::kError;
  for (;;) {
    const auto n = ::recv(socket.native(), static_cast<char*>(buffer), static_cast<os::IoLength>(room), 0);
    if (n == 0) return NetStatus::kClosed;
    if (n > 0) {
      *received = static_cast<size_t>(n);
      return NetStatus::kOk;
    }
    if (os::Interrupted(os::Error())) continue;
    if (os::WouldBlock(os::Error())) return NetStatus::kTimeout;
    return Fail();
  }
}

// Sleeps for the whole time left instead of in slices, because a datagram on wake ends the wait at
// once. That datagram is not read here, so wake stays readable and later waits end with kCanceled
// until someone drains it.
NetStatus WaitReadable(const Socket& socket, const Socket* wake, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  const NativeSocket wakeNative = wake != nullptr ? wake->native() : kNoSocket;
  for (;;) {
    int ms = -1;
    if (timeoutMs >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      ms = left < 0 ? 0 : static_cast<int>(left);
    }
    const int ready = os::WaitReadableOrWake(socket.native(), wakeNative, ms);
    if (ready < 0) return Fail();
    if (ready == 1) return NetStatus::kOk;
    if (ready == 2) return NetStatus::kCanceled;
    // A wait cut short by a signal also reports 0, so the clock decides whether the time is over
    // or the loop goes on with the rest.
    if (timeoutMs >= 0 && Clock::now() >= deadline) return NetStatus::kTimeout;
  }
}

// Bound to loopback on a port the system picks; port_ keeps it because Signal sends to this same
// socket.
NetStatus Waker::Open() { return UdpOpen("127.0.0.1", 0, &socket_, &port_); }

void Waker::Signal() {
  if (!socket_.IsOpen()) return;
  const char one = 1;
  // The byte's value does not matter, only that the socket becomes readable. The result is
  // dropped.
  UdpSendTo(socket_, &one, 1, SocketAddress{0x7F000001u, port_});
}

void ShutdownSend(const Socket& socket) {
#if defined(_WIN32)
  ::shutdown(socket.native(), SD_SEND);
#else
  ::shutdown(socket.native(), SHUT_WR);
#endif
}

void ShutdownBoth(const Socket& socket) {
#if defined(_WIN32)
  ::shutdown(socket.native(), SD_BOTH);
#else
  ::shutdown(socket.native(), SHUT_RDWR);
#endif
}

NetStatus UdpOpen(const char* host, uint16_t port, Socket* out, uint16_t* boundPort) {
  out->Close();
  Socket s;
  if (NetStatus rc = OpenSocket(SOCK_DGRAM, &s); rc != NetStatus::kOk) return rc;
  if (NetStatus rc = BindTo(s, host, port, boundPort); rc != NetStatus::kOk) return rc;
  if (!os::SetNonBlocking(s.native())) return Fail();
  *out = std::move(s);
  return NetStatus::kOk;
}

NetStatus UdpSendTo(const Socket& socket, const void* data, size_t length, const SocketAddress& to) {
  sockaddr_in native = ToNative(to);
  const auto n = ::sendto(socket.native(), static_cast<const char*>(data), static_cast<os::IoLength>(length),
                          os::kSendFlags, reinterpret_cast<sockaddr*>(&native), sizeof native);
  // A datagram goes out whole or not at all, so a shorter count is a failure, not a part to
  // continue from. A full send buffer fails too, as there is no wait here.
  if (n < 0 || static_cast<size_t>(n) != length) return Fail();
  return NetStatus::kOk;
}

NetStatus UdpReceiveFrom(const Socket& socket, void* buffer, size_t room, size_t* received,
                         SocketAddress* from, bool* truncated, int timeoutMs, const CancelFlag* cancel) {
  *received = 0;
  // A look (timeout 0) asks the socket straight away instead of waiting on it first.
  const bool look = timeoutMs == 0;
  for (;;) {
    if (look) {
      if (Canceled(cancel)) return NetStatus::kCanceled;
    } else if (NetStatus rc = WaitFor(socket.native(), os::Wait::kRead, timeoutMs, cancel);
               rc != NetStatus::kOk) {
      return rc;
    }
    // Locals take the result first, so truncated and from change only when a datagram was
    // received.
    sockaddr_in sender{};
    size_t stored = 0;
    bool cut = false;
    if (os::ReceiveDatagram(socket.native(), static_cast<char*>(buffer), room, &sender, &stored, &cut) != 0) {
      const int error = os::Error();
      // Must stand before the retry below: a look on an empty socket would otherwise loop without
      // end.
      if (look && os::WouldBlock(error)) return NetStatus::kTimeout;
      // Winsock reports an ICMP "port unreachable" from an earlier send as a reset here.
      if (os::WouldBlock(error) || os::Interrupted(error) || os::PeerGone(error)) continue;
      return Fail();
    }
    *received = stored;
    if (truncated != nullptr) *truncated = cut;
    if (from != nullptr) *from = FromNative(sender);
    return NetStatus::kOk;
  }
}

// A datagram longer than scrap is cut but still leaves the queue whole, so it counts once: waiting
// datagrams of 20, 1500 and 40 bytes give 3. Any status other than kOk ends the count, an error as
// well as an empty queue.
int UdpDiscardPending(const Socket& socket) {
  int dropped = 0;
  char scrap[512];
  size_t received = 0;
  bool truncated = false;
  while (UdpReceiveFrom(socket, scrap, sizeof scrap, &received, nullptr, &truncated, 0, nullptr) ==
         NetStatus::kOk) {
    ++dropped;
  }
  return dropped;
}

}  // namespace lx36net
