// The HTTP server lx36web runs: cpp-httplib's routing and parsing, with the connections held
// to account. Each admitted connection has a thread of its own (so an open event stream takes
// nothing from the requests of other pages), a client address may hold at most
// kMaxConnectionsPerAddress connections (more are answered 503 and closed at once), and every
// request must arrive within the deadlines of DeadlineStream.
#ifndef LX36WEB_GUARDED_SERVER_H
#define LX36WEB_GUARDED_SERVER_H

#include <httplib.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

#include "deadline_stream.h"

namespace lx36web {

class GuardedServer : public httplib::Server {
 public:
  static constexpr size_t kMaxConnectionsPerAddress = 12;
  // Connections beyond this wait for one to end before they are read.
  static constexpr size_t kMaxConnections = 96;

  GuardedServer();

 private:
  bool process_and_close_socket(socket_t sock) override;
  // False when address holds its share of connections already; otherwise counts one more.
  bool Admit(const std::string& address);
  void Leave(const std::string& address);

  StreamLimits limits_;
  std::mutex mutex_;
  std::map<std::string, size_t> connections_;  // open connections by client address
};

}  // namespace lx36web

#endif
