#include "lx36sim/server.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "frame.h"
#include "lx36net/socket.h"

namespace lx36sim {
namespace {

using lx36net::NetStatus;
using Clock = std::chrono::steady_clock;

constexpr size_t kReceiveChunk = 4096;

// Waits out an injected delay, ending early when the server stops.
void Delay(std::chrono::milliseconds delay, const std::atomic<bool>& stop) {
  auto until = Clock::now() + delay;
  while (!stop && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// A connection's thread and whether it has ended, so that a server that runs for long joins
// the threads of connections gone instead of keeping one for each.
struct Connection {
  std::thread thread;
  std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
};

// Marks the connection ended however its thread leaves.
struct EndedOnExit {
  std::shared_ptr<std::atomic<bool>> ended;
  ~EndedOnExit() { *ended = true; }
};

void JoinEnded(std::vector<Connection>* connections) {
  for (auto it = connections->begin(); it != connections->end();) {
    if (*it->ended) {
      it->thread.join();
      it = connections->erase(it);
    } else {
      ++it;
    }
  }
}

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(left);
}

}  // namespace

struct Server::State {
  ServerOptions options;
  lx36net::Socket listener;
  lx36net::Waker waker;
  uint16_t port = 0;
  std::atomic<bool> stop{false};
  std::atomic<int> accepted{0};
  std::atomic<int> refused{0};
  std::thread main;
  std::mutex mutex;
  std::vector<Connection> connections;
};

namespace {

// Serves one TCP connection until the peer ends it, a frame stalls past the read timeout, the
// connection idles past the idle timeout, or the server stops.
void ServeConnection(Server::State* st, Controller* controller, const lx36net::Socket& socket) {
  const ServerOptions& options = st->options;
  const Coding coding = controller->coding();
  // A partial frame is always shorter than the largest request, so this always has a chunk free.
  std::vector<uint8_t> pending(kMaxRequestBytes + kReceiveChunk);
  size_t have = 0;
  Clock::time_point frameDeadline{};  // while a partial frame waits for its rest
  while (!st->stop) {
    const int waitMs = have > 0                    ? RemainingMs(frameDeadline)
                       : options.idleTimeoutMs > 0 ? options.idleTimeoutMs
                                                   : -1;
    if (lx36net::WaitReadable(socket, &st->waker.socket(), waitMs) != NetStatus::kOk) return;
    const bool partialBefore = have > 0;
    // Everything that has arrived, in as few reads as it takes.
    for (;;) {
      size_t got = 0;
      const size_t room = pending.size() - have;
      const NetStatus r = lx36net::ReceiveReady(socket, pending.data() + have, room, &got);
      if (r == NetStatus::kTimeout) break;
      if (r != NetStatus::kOk) return;
      have += got;
      if (got < room) break;  // a short read took everything there was
    }
    size_t used = 0;
    for (;;) {
      const size_t length = RequestFrameLength(coding, pending.data() + used, have - used);
      // A frame that announces more than any request accepted is never waited for.
      if (length > kMaxRequestBytes) return;
      if (length == 0 || length > have - used) break;
      std::vector<uint8_t> response = controller->Answer(pending.data() + used, length);
      used += length;
      Delay(controller->faults().TakeDelay(), st->stop);
      if (!response.empty() && lx36net::SendAll(socket, response.data(), response.size(),
                                                options.readTimeoutMs, nullptr) != NetStatus::kOk) {
        return;
      }
    }
    if (have - used >= kMaxRequestBytes) return;  // no request is that long
    std::copy(pending.begin() + static_cast<long>(used), pending.begin() + static_cast<long>(have),
              pending.begin());
    have -= used;
    if (have > 0 && (!partialBefore || used > 0)) {
      frameDeadline = Clock::now() + std::chrono::milliseconds(options.readTimeoutMs);
    }
  }
}

void ServeUdp(Server::State* st, Controller* controller) {
  std::vector<uint8_t> buffer(kMaxRequestBytes);
  while (!st->stop) {
    if (lx36net::WaitReadable(st->listener, &st->waker.socket(), -1) != NetStatus::kOk) {
      if (st->stop) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a failing wait must not spin
      continue;
    }
    size_t got = 0;
    lx36net::SocketAddress from;
    bool truncated = false;
    if (lx36net::UdpReceiveFrom(st->listener, buffer.data(), buffer.size(), &got, &from, &truncated, 0,
                                nullptr) != NetStatus::kOk ||
        truncated) {  // larger than any request accepted
      continue;
    }
    std::vector<uint8_t> response = controller->Answer(buffer.data(), got);
    Delay(controller->faults().TakeDelay(), st->stop);
    if (!response.empty()) lx36net::UdpSendTo(st->listener, response.data(), response.size(), from);
  }
}

// Starts a thread for the connection, unless the cap is reached or the system has no thread
// (or memory) to give: then the connection is closed at once, and the others go on.
void Admit(Server::State* st, Controller* controller, lx36net::Socket peer) {
  std::lock_guard<std::mutex> lock(st->mutex);
  JoinEnded(&st->connections);
  if (static_cast<int>(st->connections.size()) >= st->options.maxConnections) {
    ++st->refused;
    return;
  }
  try {
    Connection connection;
    std::shared_ptr<std::atomic<bool>> ended = connection.ended;
    st->connections.reserve(st->connections.size() + 1);
    auto socket = std::make_shared<lx36net::Socket>(std::move(peer));
    connection.thread = std::thread([st, controller, ended, socket] {
      const EndedOnExit mark{ended};
      try {
        ServeConnection(st, controller, *socket);
      } catch (const std::exception&) {
        // Out of memory for this connection: it ends, the server goes on.
      }
    });
    st->connections.push_back(std::move(connection));
  } catch (const std::exception&) {  // std::system_error (no thread), std::bad_alloc
    ++st->refused;
  }
}

void ServeTcp(Server::State* st, Controller* controller) {
  while (!st->stop) {
    lx36net::Socket peer;
    NetStatus a = lx36net::WaitReadable(st->listener, &st->waker.socket(), -1);
    if (a == NetStatus::kOk) a = lx36net::TcpAccept(st->listener, 0, nullptr, &peer, nullptr);
    if (a != NetStatus::kOk) {
      // A failing accept (no descriptor left, say) must not spin; a stop ends the loop at its head.
      if (a != NetStatus::kCanceled && a != NetStatus::kTimeout) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      continue;
    }
    ++st->accepted;
    Admit(st, controller, std::move(peer));
  }
}

}  // namespace

Server::Server(Controller& controller) : controller_(controller) {}

Server::~Server() { Stop(); }

uint16_t Server::port() const { return state_ ? state_->port : 0; }

int Server::connectionsAccepted() const { return state_ ? state_->accepted.load() : 0; }

int Server::connectionsRefused() const { return state_ ? state_->refused.load() : 0; }

int Server::connectionsHeld() const {
  if (!state_) return 0;
  std::lock_guard<std::mutex> lock(state_->mutex);
  return static_cast<int>(state_->connections.size());
}

bool Server::Start(const ServerOptions& options, std::string* error) {
  if (state_) {
    if (error != nullptr) *error = "the server already runs";
    return false;
  }
  auto state = std::make_unique<State>();
  state->options = options;
  const char* host = options.host.empty() ? nullptr : options.host.c_str();
  NetStatus s = state->waker.Open();
  if (s == NetStatus::kOk) {
    s = options.udp ? lx36net::UdpOpen(host, options.port, &state->listener, &state->port)
                    : lx36net::TcpListen(host, options.port, &state->listener, &state->port);
  }
  if (s != NetStatus::kOk) {
    if (error != nullptr) {
      *error = std::string("cannot bind ") + options.host + ":" + std::to_string(options.port) + ": " +
               lx36net::NetStatusName(s);
    }
    return false;
  }
  State* st = state.get();
  Controller* controller = &controller_;
  try {
    st->main = options.udp ? std::thread(ServeUdp, st, controller) : std::thread(ServeTcp, st, controller);
  } catch (const std::system_error& e) {
    if (error != nullptr) *error = std::string("cannot start the server thread: ") + e.what();
    return false;
  }
  state_ = std::move(state);
  return true;
}

void Server::Stop() {
  if (!state_) return;
  state_->stop = true;
  state_->waker.Signal();
  if (state_->main.joinable()) state_->main.join();
  std::vector<Connection> connections;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    connections.swap(state_->connections);
  }
  for (Connection& c : connections) {
    if (c.thread.joinable()) c.thread.join();
  }
  state_.reset();
}

}  // namespace lx36sim
