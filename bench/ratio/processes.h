// The peers of the end-to-end runs, each in a process of its own: lx36sim serving TCP on a free
// loopback port, and a raw ping-pong server that answers every request of a fixed size with a
// response of a fixed size, the least any server can do for the same bytes.
#ifndef LX36_BENCH_PROCESSES_H
#define LX36_BENCH_PROCESSES_H

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace lx36bench {

class ChildServer {
 public:
  // lx36sim from binDir in the given coding. A non-empty wrapper (for instance
  // "strace -f -c -o FILE") is put in front of its command line.
  static ChildServer Simulator(const std::string& binDir, bool binary, const std::string& wrapper);
  // Reads requestBytes, answers responseBytes, until the client closes.
  static ChildServer PingPong(int32_t requestBytes, int32_t responseBytes);

  ChildServer(ChildServer&& other) noexcept;
  ChildServer& operator=(ChildServer&&) = delete;
  ChildServer(const ChildServer&) = delete;
  ChildServer& operator=(const ChildServer&) = delete;
  ~ChildServer();  // ends the process (SIGTERM) and waits for it

  bool ok() const { return pid_ > 0 && port_ != 0; }
  uint16_t port() const { return port_; }

 private:
  ChildServer(pid_t pid, uint16_t port, bool group = false) : pid_(pid), port_(port), group_(group) {}
  pid_t pid_ = -1;
  uint16_t port_ = 0;
  bool group_ = false;  // the process leads a group of its own (the simulator and its wrapper)
};

// A raw client of the ping-pong server: one connection, TCP_NODELAY, whole messages.
class PingPongClient {
 public:
  PingPongClient(uint16_t port, int32_t requestBytes, int32_t responseBytes);
  ~PingPongClient();
  PingPongClient(const PingPongClient&) = delete;
  PingPongClient& operator=(const PingPongClient&) = delete;
  bool ok() const { return fd_ >= 0; }
  bool Exchange();

 private:
  int fd_ = -1;
  std::string request_, response_;
};

}  // namespace lx36bench

#endif
