// The few places where Winsock and POSIX sockets differ, behind one set of names.
#ifndef LX36NET_SRC_SOCKET_OS_H
#define LX36NET_SRC_SOCKET_OS_H

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#endif

#include "lx36net/socket.h"

namespace lx36net::os {

#if defined(_WIN32)
using SockLen = int;
using IoLength = int;
constexpr int kSendFlags = 0;
inline int Error() { return WSAGetLastError(); }
inline bool WouldBlock(int e) { return e == WSAEWOULDBLOCK || e == WSAEINPROGRESS; }
inline bool Interrupted(int e) { return e == WSAEINTR; }
inline bool PeerGone(int e) {
  return e == WSAECONNRESET || e == WSAECONNABORTED || e == WSAESHUTDOWN || e == WSAENETRESET;
}
inline bool Refused(int e) { return e == WSAECONNREFUSED; }
inline void CloseNative(NativeSocket s) { closesocket(static_cast<SOCKET>(s)); }
inline bool SetNonBlocking(NativeSocket s) {
  u_long on = 1;
  return ioctlsocket(static_cast<SOCKET>(s), FIONBIO, &on) == 0;
}
#else
using SockLen = socklen_t;
using IoLength = size_t;
#ifdef MSG_NOSIGNAL
constexpr int kSendFlags = MSG_NOSIGNAL;  // a vanished peer must give an error, not SIGPIPE
#else
constexpr int kSendFlags = 0;
#endif
inline int Error() { return errno; }
inline bool WouldBlock(int e) { return e == EAGAIN || e == EWOULDBLOCK || e == EINPROGRESS; }
inline bool Interrupted(int e) { return e == EINTR; }
inline bool PeerGone(int e) { return e == ECONNRESET || e == EPIPE || e == ECONNABORTED; }
inline bool Refused(int e) { return e == ECONNREFUSED; }
inline void CloseNative(NativeSocket s) { ::close(s); }
inline bool SetNonBlocking(NativeSocket s) {
  const int flags = fcntl(s, F_GETFL, 0);
  return flags >= 0 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}
#endif

// Receives one datagram into room bytes: 0 with *stored and *truncated set, or -1 (see Error()).
// Winsock reports a datagram longer than room as WSAEMSGSIZE after filling room; POSIX tells
// the whole length through MSG_TRUNC.
inline int ReceiveDatagram(NativeSocket s, char* buffer, size_t room, sockaddr_in* from, size_t* stored,
                           bool* truncated) {
  SockLen length = sizeof *from;
#if defined(_WIN32)
  const int n = ::recvfrom(static_cast<SOCKET>(s), buffer, static_cast<int>(room), 0,
                           reinterpret_cast<sockaddr*>(from), &length);
  if (n == SOCKET_ERROR) {
    if (WSAGetLastError() != WSAEMSGSIZE) return -1;
    *stored = room;
    *truncated = true;
    return 0;
  }
  *stored = static_cast<size_t>(n);
  *truncated = false;
#else
  const ssize_t n = ::recvfrom(s, buffer, room, MSG_TRUNC, reinterpret_cast<sockaddr*>(from), &length);
  if (n < 0) return -1;
  *truncated = static_cast<size_t>(n) > room;
  *stored = *truncated ? room : static_cast<size_t>(n);
#endif
  return 0;
}

enum class Wait { kRead, kWrite };

// Waits up to ms (at most one slice) for the socket; 1 ready, 0 not yet, -1 error.
// For kWrite a failed connect also counts as ready: the caller reads SO_ERROR.
int WaitOnce(NativeSocket s, Wait what, int ms);

// Waits up to ms (negative: no end) until s or wake (kNoSocket: none) is readable: 1 s is,
// 2 only wake is, 0 neither in time, -1 error (EINTR counts as 0, so callers wait again).
int WaitReadableOrWake(NativeSocket s, NativeSocket wake, int ms);

}  // namespace lx36net::os

#endif
