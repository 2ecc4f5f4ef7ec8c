// A scripted interface-module peer on a loopback port for the port module tests: it reads
// request frames (by their length field) over TCP or UDP and answers each by the next step of
// its script. It binds port 0 and reports its port; its destructor stops and joins it.
#ifndef LX36_TESTS_MODULES_LOOPBACK_PEER_H
#define LX36_TESTS_MODULES_LOOPBACK_PEER_H

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "lx36net/socket.h"
#include "test_frames.h"

enum class Act {
  kAnswer,           // the reply
  kAnswerInPieces,   // the reply, one byte per send (TCP)
  kAnswerPlusStray,  // the reply, then an extra frame nobody asked for
  kClose,            // close the connection without answering (TCP)
  kSilent,           // no answer at all
  kStall,            // the first 10 bytes of the reply, then nothing
  kFlood,            // a head announcing 65535 bytes of data, then 4000 bytes
  kLate,             // no answer now; the reply goes out when the next request arrives, on
                     // the old connection or to the old address, before that request's answer
};

struct Step {
  Act act;
  Bytes reply;
  Bytes stray = {};
};

class LoopbackPeer {
 public:
  LoopbackPeer(bool udp, std::vector<Step> script);
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  uint16_t port() const { return port_; }
  bool ok() const { return port_ != 0; }

  // Waits (up to 10 s) until n requests have arrived; false if they did not.
  bool WaitForRequests(size_t n);
  std::vector<Bytes> requests();

 private:
  void ServeTcp();
  void ServeUdp();
  bool ReadRequest(const lx36net::Socket& connection, Bytes* request);
  const Step& Record(const Bytes& request);

  bool udp_;
  std::vector<Step> script_;
  lx36net::Socket socket_;
  uint16_t port_ = 0;
  lx36net::CancelFlag stop_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Bytes> requests_;
  std::thread thread_;
};

#endif
