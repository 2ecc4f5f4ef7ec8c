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

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// What a connection's thread and the acceptor share: the socket (shut down to evict it), the
// peer's address, when its last request ended, and whether its thread has ended.
struct Link {
  explicit Link(lx36net::Socket s, uint32_t from) : socket(std::move(s)), peer(from) {}
  lx36net::Socket socket;
  uint32_t peer;
  std::atomic<int64_t> lastActiveMs{NowMs()};
  std::atomic<bool> evicted{false};
  std::atomic<bool> ended{false};
};

// A connection's thread and its link, so that a server that runs for long joins the threads
// of connections gone instead of keeping one for each.
struct Connection {
  std::thread thread;
  std::shared_ptr<Link> link;
};

// However its thread leaves, the connection is closed at once and marked ended, under the
// lock the acceptor evicts under, so that no shutdown ever reaches a descriptor reused since.
struct EndedOnExit {
  Link* link;
  std::mutex* mutex;
  ~EndedOnExit() {
    const std::lock_guard<std::mutex> lock(*mutex);
    link->socket.Close();
    link->ended = true;
  }
};

void JoinEnded(std::vector<Connection>* connections) {
  for (auto it = connections->begin(); it != connections->end();) {
    if (it->link->ended) {
      it->thread.join();
      it = connections->erase(it);
    } else {
      ++it;
    }
  }
}

// The connection that has waited longest for a request among those not yet evicted, of one
// peer or (peer null) of all; null when there is none.
Link* LongestIdle(const std::vector<Connection>& connections, const uint32_t* peer) {
  Link* idlest = nullptr;
  for (const Connection& c : connections) {
    Link* link = c.link.get();
    if (link->evicted || link->ended || (peer != nullptr && link->peer != *peer)) continue;
    if (idlest == nullptr || link->lastActiveMs < idlest->lastActiveMs) idlest = link;
  }
  return idlest;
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
  std::atomic<int> evicted{0};
  std::thread main;
  std::mutex mutex;
  std::vector<Connection> connections;
};

namespace {

// Serves one TCP connection until the peer ends it, a frame stalls past the read timeout, the
// connection idles past the idle timeout, or the server stops.
void ServeConnection(Server::State* st, Controller* controller, Link* link) {
  const lx36net::Socket& socket = link->socket;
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
      link->lastActiveMs = NowMs();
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

// Makes room for a connection from peer: when the peer already holds its share, or every
// place is taken, the longest-idle connection (the peer's own, or of all) is shut down; its
// thread ends at once and no longer counts.
void MakeRoom(Server::State* st, uint32_t peer) {
  int live = 0;
  int ofPeer = 0;
  for (const Connection& c : st->connections) {
    if (c.link->evicted || c.link->ended) continue;
    ++live;
    if (c.link->peer == peer) ++ofPeer;
  }
  Link* victim = nullptr;
  if (ofPeer >= st->options.maxPerPeer) {
    victim = LongestIdle(st->connections, &peer);
  } else if (live >= st->options.maxConnections) {
    victim = LongestIdle(st->connections, nullptr);
  }
  if (victim == nullptr) return;
  victim->evicted = true;
  lx36net::ShutdownBoth(victim->socket);
  ++st->evicted;
}

// Starts a thread for the connection, making room for it first; when the system has no thread
// (or memory) to give, the connection is closed at once and the others go on.
void Admit(Server::State* st, Controller* controller, lx36net::Socket peer, uint32_t from) {
  std::lock_guard<std::mutex> lock(st->mutex);
  JoinEnded(&st->connections);
  MakeRoom(st, from);
  try {
    Connection connection;
    connection.link = std::make_shared<Link>(std::move(peer), from);
    st->connections.reserve(st->connections.size() + 1);
    std::shared_ptr<Link> link = connection.link;
    connection.thread = std::thread([st, controller, link] {
      const EndedOnExit mark{link.get(), &st->mutex};
      try {
        ServeConnection(st, controller, link.get());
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
    lx36net::SocketAddress from;
    NetStatus a = lx36net::WaitReadable(st->listener, &st->waker.socket(), -1);
    if (a == NetStatus::kOk) a = lx36net::TcpAccept(st->listener, 0, nullptr, &peer, &from);
    if (a != NetStatus::kOk) {
      // A failing accept (no descriptor left, say) must not spin; a stop ends the loop at its head.
      if (a != NetStatus::kCanceled && a != NetStatus::kTimeout) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      continue;
    }
    ++st->accepted;
    Admit(st, controller, std::move(peer), from.ipv4);
  }
}

}  // namespace

Server::Server(Controller& controller) : controller_(controller) {}

Server::~Server() { Stop(); }

uint16_t Server::port() const { return state_ ? state_->port : 0; }

int Server::connectionsAccepted() const { return state_ ? state_->accepted.load() : 0; }

int Server::connectionsRefused() const { return state_ ? state_->refused.load() : 0; }

int Server::connectionsEvicted() const { return state_ ? state_->evicted.load() : 0; }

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
