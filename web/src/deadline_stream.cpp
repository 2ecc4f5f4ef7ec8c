/*
 * Reads and writes a connection's socket under time limits, so that a slow peer cannot hold its
 * thread without end. NextRequest starts each request: it waits up to the idle limit for a first
 * byte, then sets the header deadline. As read hands out buffered bytes, Consumed looks for the
 * blank line that ends the header and switches to the body deadline. Writes have a limit of their
 * own. Times come from the steady clock, so setting the system clock does not shift them.
 */
#include "deadline_stream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace lx36web {
namespace {

using Clock = std::chrono::steady_clock;

// Poll for events until the time given; true when they came.
bool PollUntil(int socket, short events, Clock::time_point until) {
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left < 0) left = 0;
    pollfd entry{socket, events, 0};
    // Long waits are cut into polls of at most a minute, which also keeps the value within int. A
    // poll that times out early just goes round again, as does one interrupted by a signal.
    int n = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, 60000)));
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return false;
    if (n == 0 && Clock::now() >= until) return false;
  }
}

void AddressOf(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
  char host[NI_MAXHOST] = {};
  // Asks for the numeric form, so no name lookup can delay the connection.
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof(host), nullptr, 0,
                  NI_NUMERICHOST) == 0) {
    ip = host;
  }
  if (address.ss_family == AF_INET) {
    port = ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
  } else if (address.ss_family == AF_INET6) {
    port = ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
  }
}

}  // namespace

DeadlineStream::DeadlineStream(int socket, const StreamLimits& limits) : socket_(socket), limits_(limits) {}

bool DeadlineStream::NextRequest() {
  inHeader_ = true;
  lineLength_ = 0;
  headerBytes_ = 0;
  // Bytes left from the last read may already belong to the next request, in which case there is
  // nothing to wait for.
  if (begin_ == end_) {
    if (!WaitReadable(Clock::now() + limits_.idle)) return false;
    deadline_ = Clock::now() + limits_.header;
    if (!Fill()) return false;
  } else {
    deadline_ = Clock::now() + limits_.header;
  }
  return true;
}

bool DeadlineStream::WaitReadable(Clock::time_point until) const { return PollUntil(socket_, POLLIN, until); }

// Overwrites the buffer from its start, so it may run only when all its bytes have been handed
// out.
bool DeadlineStream::Fill() {
  if (!WaitReadable(deadline_)) return false;
  ssize_t n = ::recv(socket_, buffer_, sizeof(buffer_), 0);
  if (n <= 0) return false;
  begin_ = 0;
  end_ = static_cast<size_t>(n);
  return true;
}

bool DeadlineStream::is_readable() const { return begin_ < end_ || WaitReadable(deadline_); }

bool DeadlineStream::is_writable() const {
  if (!PollUntil(socket_, POLLOUT, Clock::now() + limits_.write)) return false;
  // A peer that has gone is writable too, until the first write fails: ask whether it hung up.
  pollfd entry{socket_, POLLIN, 0};
  if (::poll(&entry, 1, 0) <= 0) return true;
  if ((entry.revents & (POLLHUP | POLLERR)) != 0) return false;
  char byte = 0;
  // Peeking leaves the byte for the next read. Zero means the peer closed its side; data or an
  // error leaves the stream writable.
  return ::recv(socket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT) != 0;
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
  // PollUntil polls once even after the deadline, so a peer that keeps sending would always get
  // through; the clock is checked first.
  if (begin_ == end_ && (Clock::now() >= deadline_ || !Fill())) return -1;
  size_t count = std::min(size, end_ - begin_);
  std::memcpy(ptr, buffer_ + begin_, count);
  Consumed(buffer_ + begin_, count);
  begin_ += count;
  if (inHeader_ && headerBytes_ > limits_.maxHeaderBytes) return -1;
  return static_cast<ssize_t>(count);
}

// Counts header bytes and finds the empty line, ignoring '\r'. For "GET / HTTP/1.1\r\n\r\n" the
// first '\n' ends a line of 14 and the second one of 0, so the header ends at 18 bytes.
void DeadlineStream::Consumed(const char* bytes, size_t count) {
  for (size_t i = 0; i < count && inHeader_; ++i) {
    ++headerBytes_;
    if (bytes[i] == '\r') continue;
    if (bytes[i] != '\n') {
      ++lineLength_;
    } else if (lineLength_ == 0) {
      inHeader_ = false;
      deadline_ = Clock::now() + limits_.body;
    } else {
      lineLength_ = 0;
    }
  }
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
  size_t done = 0;
  while (done < size) {
    // The limit applies to each wait, not to the whole of size: it starts afresh after every part
    // sent.
    if (!PollUntil(socket_, POLLOUT, Clock::now() + limits_.write)) return -1;
    // Without MSG_NOSIGNAL, writing to a closed connection could raise SIGPIPE and end the
    // process.
    ssize_t n = ::send(socket_, ptr + done, size - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    done += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    AddressOf(address, length, ip, port);
  }
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
  sockaddr_storage address{};
  socklen_t length = sizeof(address);
  if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    AddressOf(address, length, ip, port);
  }
}

}  // namespace lx36web
