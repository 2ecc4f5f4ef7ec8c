#include "cutting_proxy.h"

#include <vector>

using lx36net::NetStatus;

CuttingProxy::~CuttingProxy() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool CuttingProxy::Start(uint16_t upstreamPort) {
  upstreamPort_ = upstreamPort;
  if (lx36net::TcpListen(nullptr, 0, &listener_, &port_) != NetStatus::kOk) return false;
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void CuttingProxy::Serve() {
  while (!stop_) {
    lx36net::Socket client;
    if (lx36net::TcpAccept(listener_, 100, nullptr, &client, nullptr) != NetStatus::kOk) continue;
    lx36net::Socket upstream;
    if (lx36net::TcpConnect(nullptr, upstreamPort_, 2000, nullptr, &upstream) != NetStatus::kOk) continue;
    Relay(client, upstream);
  }
}

// Until either side ends (or the stop): what the client sends goes upstream, what comes back
// goes to the client, but for the response that is cut.
void CuttingProxy::Relay(const lx36net::Socket& client, const lx36net::Socket& upstream) {
  std::vector<uint8_t> buffer(16384);
  while (!stop_) {
    // The client's side, or (reported as a wake) the simulator's.
    const NetStatus ready = lx36net::WaitReadable(client, &upstream, 100);
    if (ready == NetStatus::kTimeout) continue;
    const bool fromClient = ready == NetStatus::kOk;
    if (!fromClient && ready != NetStatus::kCanceled) return;
    const lx36net::Socket& from = fromClient ? client : upstream;
    const lx36net::Socket& to = fromClient ? upstream : client;
    size_t got = 0;
    const NetStatus r = lx36net::ReceiveReady(from, buffer.data(), buffer.size(), &got);
    if (r == NetStatus::kTimeout) continue;
    if (r != NetStatus::kOk) return;
    if (!fromClient && armed_ > 0 && --armed_ == 0) {
      lx36net::SendAll(to, buffer.data(), got / 2, 2000, nullptr);
      ++cuts_;
      return;  // both connections close with the caller's sockets
    }
    if (lx36net::SendAll(to, buffer.data(), got, 2000, nullptr) != NetStatus::kOk) return;
  }
}
