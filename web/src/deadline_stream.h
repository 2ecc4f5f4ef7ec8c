// One HTTP connection as the request parser reads it, with deadlines for the whole request
// rather than for each byte: the header (request line and fields) must arrive within
// kHeaderDeadline of its first byte, the body within kBodyDeadline of the header's end. A client
// that sends one byte a second therefore holds its connection for seconds, not for ever.
#ifndef LX36WEB_DEADLINE_STREAM_H
#define LX36WEB_DEADLINE_STREAM_H

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace lx36web {

struct StreamLimits {
  std::chrono::milliseconds idle{5000};    // between requests of one connection
  std::chrono::milliseconds header{4000};  // from the header's first byte to its blank line
  std::chrono::milliseconds body{60000};   // from the header's end to the body's last byte
  std::chrono::milliseconds write{5000};   // for each write to become possible
  size_t maxHeaderBytes = size_t{64} * 1024;
};

class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(int socket, const StreamLimits& limits);

  // Waits up to limits.idle for the next request's first byte; false when none comes (or the
  // peer closed). The header's deadline starts when it returns true.
  bool NextRequest();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  int socket() const override { return socket_; }

 private:
  using Clock = std::chrono::steady_clock;

  // Waits until the socket is readable or the current deadline passes.
  bool WaitReadable(Clock::time_point until) const;
  bool Fill();
  // Follows the bytes handed to the parser: the empty line that ends the header starts the body.
  void Consumed(const char* bytes, size_t count);

  int socket_;
  StreamLimits limits_;
  char buffer_[4096] = {};
  size_t begin_ = 0, end_ = 0;
  bool inHeader_ = true;
  size_t lineLength_ = 0;  // of the header line read so far, without CR: 0 at a line's start
  size_t headerBytes_ = 0;
  Clock::time_point deadline_;
};

}  // namespace lx36web

#endif
