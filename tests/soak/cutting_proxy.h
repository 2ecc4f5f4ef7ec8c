// A loopback TCP relay between the driver and a simulator that, when armed, cuts the
// connection in the middle of a response: the first half of it reaches the driver, then both
// connections close. One connection at a time, on one thread of its own.
#ifndef LX36_TESTS_SOAK_CUTTING_PROXY_H
#define LX36_TESTS_SOAK_CUTTING_PROXY_H

#include <atomic>
#include <cstdint>
#include <thread>

#include "lx36net/socket.h"

class CuttingProxy {
 public:
  CuttingProxy() = default;
  ~CuttingProxy();
  CuttingProxy(const CuttingProxy&) = delete;
  CuttingProxy& operator=(const CuttingProxy&) = delete;

  // Listens on a free loopback port and relays each connection to 127.0.0.1:upstreamPort.
  bool Start(uint16_t upstreamPort);
  uint16_t port() const { return port_; }
  // The response after the next `responses` responses is cut.
  void CutAfter(int responses) { armed_ = responses + 1; }
  bool armed() const { return armed_ > 0; }
  int cuts() const { return cuts_; }

 private:
  void Serve();
  void Relay(const lx36net::Socket& client, const lx36net::Socket& upstream);

  lx36net::Socket listener_;
  uint16_t port_ = 0;
  uint16_t upstreamPort_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> armed_{0};  // 0: not armed
  std::atomic<int> cuts_{0};
  std::thread thread_;
};

#endif
