/*
 * Forks the servers and exchanges fixed-size messages with them over loopback TCP. The simulator
 * is a separate program whose port is read from its output, while the ping-pong server listens
 * before the fork, so a client can connect before the child reaches accept. A ChildServer owns its
 * process until it is moved from or destroyed. Messages carry no length, so client and server must
 * be given the same two sizes.
 */
#include "processes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lx36bench {
namespace {

bool WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    // One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a closed peer
    // into an error return instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadAll(int fd, char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::recv(fd, data, length, 0);
    // A result of 0 means the peer has closed, which is how the ping-pong server learns to stop.
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

void NoDelay(int fd) {
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

[[noreturn]] void ServePingPong(int listener, int32_t requestBytes, int32_t responseBytes) {
  const int fd = ::accept(listener, nullptr, nullptr);
  if (fd < 0) std::_Exit(1);
  NoDelay(fd);
  std::string request(static_cast<size_t>(requestBytes), '\0');
  const std::string response(static_cast<size_t>(responseBytes), 'R');
  while (ReadAll(fd, request.data(), request.size()) && WriteAll(fd, response.data(), response.size())) {
  }
  // Ends the child without flushing stdio buffers inherited from the parent, which would print
  // their text twice.
  std::_Exit(0);
}

}  // namespace

ChildServer ChildServer::Simulator(const std::string& binDir, bool binary, const std::string& wrapper) {
  int out[2];
  if (::pipe(out) != 0) return {-1, 0};
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A group of its own, so that the end reaches the simulator under any wrapper.
    ::setpgid(0, 0);
    ::dup2(out[1], STDOUT_FILENO);
    // What it served, said when it stops, would break into the table.
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) ::dup2(quiet, STDERR_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    // With exec the shell is replaced, so no extra shell stays between this process and the
    // command. The wrapper is left unquoted so that the shell splits it into words.
    const std::string command = "exec " + wrapper + (wrapper.empty() ? "" : " ") + "'" + binDir +
                                "/lx36sim' --port 0 " + (binary ? "--binary" : "--ascii");
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  ::close(out[1]);
  // The first line names the address bound: "listening on 127.0.0.1:PORT".
  char line[256] = {};
  size_t used = 0;
  while (used + 1 < sizeof line) {
    const ssize_t n = ::read(out[0], line + used, 1);
    // End of input also stops the loop: the parent has closed its own write end, so a child that
    // dies early does not leave this read waiting.
    if (n <= 0 || line[used] == '\n') break;
    ++used;
  }
  ::close(out[0]);
  const char* colon = std::strrchr(line, ':');
  const long port = colon != nullptr ? std::strtol(colon + 1, nullptr, 10) : 0;
  // A missing or out-of-range port becomes 0, so ok() is false, but the pid is kept and the
  // destructor still ends the process.
  return {pid, static_cast<uint16_t>(port > 0 && port < 65536 ? port : 0), true};
}

ChildServer ChildServer::PingPong(int32_t requestBytes, int32_t responseBytes) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in address is still 0, so the system picks a free one and getsockname reports it.
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 1) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener >= 0) ::close(listener);
    return {-1, 0};
  }
  const pid_t pid = ::fork();
  if (pid == 0) ServePingPong(listener, requestBytes, responseBytes);
  ::close(listener);
  return {pid, ntohs(address.sin_port)};
}

ChildServer::ChildServer(ChildServer&& other) noexcept
    : pid_(other.pid_), port_(other.port_), group_(other.group_) {
  // Keeps the moved-from object's destructor from ending the process the new object now owns.
  other.pid_ = -1;
}

ChildServer::~ChildServer() {
  // Must come before kill, where a pid of 0 or -1 would address a whole group or nearly every
  // process.
  if (pid_ <= 0) return;
  ::kill(group_ ? -pid_ : pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

PingPongClient::PingPongClient(uint16_t port, int32_t requestBytes, int32_t responseBytes)
    : request_(static_cast<size_t>(requestBytes), 'Q'), response_(static_cast<size_t>(responseBytes), '\0') {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) NoDelay(fd_);
}

PingPongClient::~PingPongClient() {
  if (fd_ >= 0) ::close(fd_);
}

bool PingPongClient::Exchange() {
  return WriteAll(fd_, request_.data(), request_.size()) && ReadAll(fd_, response_.data(), response_.size());
}

}  // namespace lx36bench
