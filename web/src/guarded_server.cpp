/*
 * Overrides how httplib serves one accepted socket: process_and_close_socket counts it against its
 * client address, serves requests until the connection ends, then gives the count back and closes
 * the socket. A refused socket gets one 503 reply and reaches the same close. Connection threads
 * share the counts, so Admit and Leave take the mutex.
 */
#include "guarded_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>

#include "connection_threads.h"

namespace lx36web {
namespace {

// What a client over its share hears before the connection closes; sent without waiting, since
// a client that floods us need not be read from.
void RefuseBusy(int socket, const std::string& address) {
  const std::string body =
      nlohmann::json{
          {"ok", false},
          {"message", "too many connections from " + address + " (at most " +
                          std::to_string(GuardedServer::kMaxConnectionsPerAddress) + " a client address)"}}
          .dump();
  const std::string reply =
      "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\n"
      "Connection: close\r\nContent-Length: " +
      std::to_string(body.size()) + "\r\n\r\n" + body;
  (void)::send(socket, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

GuardedServer::GuardedServer() {
  new_task_queue = [] { return new ConnectionThreads(kMaxConnections); };
}

bool GuardedServer::Admit(const std::string& address) {
  std::lock_guard<std::mutex> lock(mutex_);
  // A first connection creates its entry at 0. With the limit of 12, the twelfth finds 11 and is
  // admitted; the thirteenth finds 12 and adds nothing.
  size_t& open = connections_[address];
  if (open >= kMaxConnectionsPerAddress) return false;
  ++open;
  return true;
}

void GuardedServer::Leave(const std::string& address) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = connections_.find(address);
  // Dropping the entry at zero keeps the map to addresses with open connections.
  if (it != connections_.end() && --it->second == 0) connections_.erase(it);
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  DeadlineStream stream(sock, limits_);
  std::string address;
  int port = 0;
  stream.get_remote_ip_and_port(address, port);
  bool served = false;
  if (!Admit(address)) {
    RefuseBusy(sock, address);
  } else {
    // On the last allowed request left == 1 is true, which tells process_request to close the
    // connection after it.
    for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
      if (!stream.NextRequest()) break;
      bool closed = false;
      served = process_request(stream, left == 1, closed, nullptr);
      if (!served || closed) break;
    }
    // Pairs with the successful Admit; a refused socket was never counted.
    Leave(address);
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}

}  // namespace lx36web
