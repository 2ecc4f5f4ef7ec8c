// Serves a Controller over TCP or UDP on a local address. Over TCP every connection is a
// stream of request frames, each ended where its own data-length field says, and every frame
// gets one response (none when a fault drops it); several connections are served at once and
// share the controller, up to a cap overall and one per peer address. Over UDP every datagram is one request
// frame. Waits have no wake-ups of their own: Stop wakes them all at once.
#ifndef LX36SIM_SERVER_H
#define LX36SIM_SERVER_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "lx36sim/controller.h"

namespace lx36sim {

struct ServerOptions {
  std::string host = "127.0.0.1";
  uint16_t port = 0;  // 0: a free port, reported by Server::port()
  bool udp = false;
  // TCP: connections served at once. A new connection beyond it is served in place of the
  // connection that has waited longest for a request, which is closed. A connection the system
  // cannot give a thread is closed at once, and the server goes on.
  int maxConnections = 64;
  // TCP: connections of one peer address served at once; beyond it the peer's own
  // longest-idle connection makes room, so that one peer never holds every place.
  int maxPerPeer = 16;
  // TCP: a request frame must be whole within this many milliseconds of its first byte, and a
  // response must be taken by the peer within it; else the connection is closed.
  int readTimeoutMs = 5000;
  // TCP: a connection with no request for this many milliseconds is closed (0: never).
  int idleTimeoutMs = 600000;
};

class Server {
 public:
  // Serves controller, which must outlive the server.
  explicit Server(Controller& controller);
  // Stops serving and closes every connection.
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and starts serving on threads of its own. False (with a reason in *error, which may
  // be null) when the address cannot be bound or the server already runs.
  bool Start(const ServerOptions& options, std::string* error = nullptr);
  // The port bound by Start; 0 before.
  uint16_t port() const;
  // Stops and joins every thread; safe to call more than once.
  void Stop();
  // Connections accepted (TCP) since Start, including those refused.
  int connectionsAccepted() const;
  // Connections closed at once since Start: no thread or memory to serve them.
  int connectionsRefused() const;
  // Connections closed since Start to make room for a new one (at either cap).
  int connectionsEvicted() const;
  // Connection threads the server still holds: those serving, and those ended since the last
  // accept (each accept joins the threads of connections that ended).
  int connectionsHeld() const;

  // The running server, defined where it is served.
  struct State;

 private:
  Controller& controller_;
  std::unique_ptr<State> state_;
};

}  // namespace lx36sim

#endif  // LX36SIM_SERVER_H
