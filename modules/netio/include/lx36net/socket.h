// lx36net: a small blocking-with-timeout socket layer for loopback and LAN use, in one form for
// POSIX and Winsock. IPv4 only. Used by the TCP/UDP port module and by the simulator's servers.
//
// Conventions:
// - Every waiting call takes a timeout in milliseconds (negative: wait without end; 0: look
//   once) and an optional cancel flag; a waiting call looks at the flag at least every 10 ms and
//   returns NetStatus::kCanceled once it reads true. The flag is never reset by this layer.
// - Hosts are numeric addresses or names ("127.0.0.1", "localhost"); null means 127.0.0.1.
// - A Socket owns its descriptor and closes it when destroyed; it can be moved, not copied.
// - Nothing throws. On Windows the first NetStartup() call initialises Winsock; every
//   function below calls it, so callers need not (NetCleanup is not required at exit).
#ifndef LX36NET_SOCKET_H
#define LX36NET_SOCKET_H

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace lx36net {

#if defined(_WIN32)
using NativeSocket = uintptr_t;  // SOCKET
constexpr NativeSocket kNoSocket = ~static_cast<uintptr_t>(0);
#else
using NativeSocket = int;
constexpr NativeSocket kNoSocket = -1;
#endif

enum class NetStatus {
  kOk = 0,
  kTimeout,         // nothing happened within the timeout
  kClosed,          // the peer closed the connection (orderly end of stream)
  kCanceled,        // the cancel flag was set
  kRefused,         // the peer refused the connection (nothing listens there)
  kAddressInvalid,  // the host name could not be resolved
  kError,           // any other failure of the system call; see LastSystemError()
};

// A short English name for status ("ok", "timeout", ...), for messages and test output.
const char* NetStatusName(NetStatus status);

// The system's error number of the last failing call on this thread (errno / WSAGetLastError).
int LastSystemError();

// Winsock set-up; true when usable (always true on POSIX). Safe to call many times.
bool NetStartup();

// An IPv4 address and port.
struct SocketAddress {
  uint32_t ipv4 = 0;  // host byte order, 0x7F000001 for 127.0.0.1
  uint16_t port = 0;
  bool operator==(const SocketAddress& other) const { return ipv4 == other.ipv4 && port == other.port; }
  bool operator!=(const SocketAddress& other) const { return !(*this == other); }
};

NetStatus Resolve(const char* host, uint16_t port, SocketAddress* out);

class Socket {
 public:
  Socket() = default;
  explicit Socket(NativeSocket native) : native_(native) {}
  ~Socket() { Close(); }
  Socket(Socket&& other) noexcept : native_(other.Release()) {}
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool IsOpen() const { return native_ != kNoSocket; }
  NativeSocket native() const { return native_; }
  NativeSocket Release();
  void Close();

 private:
  NativeSocket native_ = kNoSocket;
};

using CancelFlag = std::atomic<bool>;

// --- TCP ---

// Connects to host:port within timeoutMs. On kOk *out holds the connected socket (no Nagle
// delay); on any other status *out is left closed.
NetStatus TcpConnect(const char* host, uint16_t port, int timeoutMs, const CancelFlag* cancel, Socket* out);

// Listens on host:port (port 0: a free port) and stores the port actually bound at *boundPort
// (may be null).
NetStatus TcpListen(const char* host, uint16_t port, Socket* out, uint16_t* boundPort);

// Binds a TCP socket to host:port (port 0: a free port) without listening, and without sharing
// the address: while *out is held a connection there is refused and no other socket can take
// the port. What a test of "nothing listens" holds, since a port given back may be taken at once.
NetStatus TcpBindClosed(const char* host, uint16_t port, Socket* out, uint16_t* boundPort);

// Waits for one connection on listener; *peer (may be null) receives its address.
NetStatus TcpAccept(const Socket& listener, int timeoutMs, const CancelFlag* cancel, Socket* out,
                    SocketAddress* peer);

// Sends all length bytes, waiting for room as needed; kClosed when the peer has gone.
NetStatus SendAll(const Socket& socket, const void* data, size_t length, int timeoutMs,
                  const CancelFlag* cancel);

// Waits until some bytes arrive and stores up to room of them (*received > 0 on kOk); kClosed
// when the peer ended the stream. room 0 is refused with kError.
NetStatus ReceiveSome(const Socket& socket, void* buffer, size_t room, size_t* received, int timeoutMs,
                      const CancelFlag* cancel);

// Takes what has already arrived without waiting: kOk with *received > 0, kTimeout when nothing
// is there yet, kClosed when the peer ended the stream. For a frame whose first bytes came in,
// the rest is usually there already, and asking first saves a wait.
NetStatus ReceiveReady(const Socket& socket, void* buffer, size_t room, size_t* received);

// Waits until socket has bytes (or an end of stream) to read: kOk; kCanceled when wake (may be
// null) becomes readable first; kTimeout after timeoutMs (negative: no end). One wait of the
// whole time, with no wake-ups in between: a server that stops signals a Waker instead of
// having every connection look at a flag.
NetStatus WaitReadable(const Socket& socket, const Socket* wake, int timeoutMs);

// Wakes every WaitReadable given its socket, at once and for good: Signal sends a datagram to
// a loopback UDP socket of its own that nobody reads, so the socket stays readable.
class Waker {
 public:
  NetStatus Open();
  void Signal();
  const Socket& socket() const { return socket_; }

 private:
  Socket socket_;
  uint16_t port_ = 0;
};

// Half-closes the sending direction (the peer sees end of stream).
void ShutdownSend(const Socket& socket);
// Ends both directions: a wait on the socket in another thread wakes, and its reads see the end.
void ShutdownBoth(const Socket& socket);

// --- UDP ---

// Opens a UDP socket bound to host:port (port 0: a free port; host null: 127.0.0.1; host
// "0.0.0.0": any address); *boundPort (may be null) receives the bound port.
NetStatus UdpOpen(const char* host, uint16_t port, Socket* out, uint16_t* boundPort);

NetStatus UdpSendTo(const Socket& socket, const void* data, size_t length, const SocketAddress& to);

// Waits for one datagram and stores up to room bytes of it; *received is its stored length
// and *truncated (may be null) tells whether it was longer than room. *from may be null.
NetStatus UdpReceiveFrom(const Socket& socket, void* buffer, size_t room, size_t* received,
                         SocketAddress* from, bool* truncated, int timeoutMs, const CancelFlag* cancel);

// Reads and drops every datagram already waiting; returns how many were dropped.
int UdpDiscardPending(const Socket& socket);

}  // namespace lx36net

#endif
