#include "lx36sim/server.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "frame.h"
#include "lx36net/socket.h"

namespace lx36sim {
namespace {

constexpr size_t kReceiveChunk = 4096;

// Waits out an injected delay, ending early when the server stops.
void Delay(std::chrono::milliseconds delay, const std::atomic<bool>& stop) {
  auto until = std::chrono::steady_clock::now() + delay;
  while (!stop && std::chrono::steady_clock::now() < until) {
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

}  // namespace

struct Server::State {
  lx36net::Socket listener;
  uint16_t port = 0;
  bool udp = false;
  std::atomic<bool> stop{false};
  std::atomic<int> accepted{0};
  std::thread main;
  std::mutex mutex;
  std::vector<Connection> connections;
};

Server::Server(Controller& controller) : controller_(controller) {}

Server::~Server() { Stop(); }

uint16_t Server::port() const { return state_ ? state_->port : 0; }

int Server::connectionsAccepted() const { return state_ ? state_->accepted.load() : 0; }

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
  state->udp = options.udp;
  const char* host = options.host.empty() ? nullptr : options.host.c_str();
  lx36net::NetStatus s = options.udp ? lx36net::UdpOpen(host, options.port, &state->listener, &state->port)
                                     : lx36net::TcpListen(host, options.port, &state->listener, &state->port);
  if (s != lx36net::NetStatus::kOk) {
    if (error != nullptr) {
      *error = std::string("cannot bind ") + options.host + ":" + std::to_string(options.port) + ": " +
               lx36net::NetStatusName(s);
    }
    return false;
  }
  State* st = state.get();
  Controller* controller = &controller_;
  if (options.udp) {
    st->main = std::thread([st, controller] {
      std::vector<uint8_t> buffer(kMaxRequestBytes);
      while (!st->stop) {
        size_t got = 0;
        lx36net::SocketAddress from;
        bool truncated = false;
        lx36net::NetStatus r = lx36net::UdpReceiveFrom(st->listener, buffer.data(), buffer.size(), &got,
                                                       &from, &truncated, -1, &st->stop);
        if (r != lx36net::NetStatus::kOk) {
          if (r == lx36net::NetStatus::kCanceled) break;
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
          continue;
        }
        if (truncated) continue;  // larger than any request accepted
        std::vector<uint8_t> response = controller->Answer(buffer.data(), got);
        Delay(controller->faults().TakeDelay(), st->stop);
        if (!response.empty()) lx36net::UdpSendTo(st->listener, response.data(), response.size(), from);
      }
    });
  } else {
    st->main = std::thread([st, controller] {
      while (!st->stop) {
        lx36net::Socket peer;
        lx36net::NetStatus a = lx36net::TcpAccept(st->listener, -1, &st->stop, &peer, nullptr);
        if (a != lx36net::NetStatus::kOk) {
          // A failing accept must not spin; a stop ends the loop at its head.
          if (a != lx36net::NetStatus::kCanceled) std::this_thread::sleep_for(std::chrono::milliseconds(10));
          continue;
        }
        ++st->accepted;
        std::lock_guard<std::mutex> lock(st->mutex);
        JoinEnded(&st->connections);
        Connection connection;
        std::shared_ptr<std::atomic<bool>> ended = connection.ended;
        connection.thread = std::thread([st, controller, ended, socket = std::move(peer)]() mutable {
          const EndedOnExit mark{ended};
          Coding coding = controller->coding();
          std::vector<uint8_t> pending;
          std::vector<uint8_t> chunk(kReceiveChunk);
          while (!st->stop) {
            size_t got = 0;
            if (lx36net::ReceiveSome(socket, chunk.data(), chunk.size(), &got, -1, &st->stop) !=
                lx36net::NetStatus::kOk) {
              break;
            }
            pending.insert(pending.end(), chunk.begin(), chunk.begin() + static_cast<long>(got));
            for (;;) {
              size_t length = RequestFrameLength(coding, pending.data(), pending.size());
              // A frame that announces more than any request accepted is never waited for.
              if (length > kMaxRequestBytes) return;
              if (length == 0 || length > pending.size()) break;
              std::vector<uint8_t> response = controller->Answer(pending.data(), length);
              pending.erase(pending.begin(), pending.begin() + static_cast<long>(length));
              Delay(controller->faults().TakeDelay(), st->stop);
              if (!response.empty() && lx36net::SendAll(socket, response.data(), response.size(), -1,
                                                        &st->stop) != lx36net::NetStatus::kOk) {
                return;
              }
            }
          }
        });
        st->connections.push_back(std::move(connection));
      }
    });
  }
  state_ = std::move(state);
  return true;
}

void Server::Stop() {
  if (!state_) return;
  state_->stop = true;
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
