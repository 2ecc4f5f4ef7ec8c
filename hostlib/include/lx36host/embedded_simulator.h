// The controller simulator that lx36ctl starts in its own process when no --host is given: a
// loopback server on a free port, in the coding and protocol asked for, reached through the
// real port module like any controller.
#ifndef LX36HOST_EMBEDDED_SIMULATOR_H
#define LX36HOST_EMBEDDED_SIMULATOR_H

#include <cstdint>
#include <memory>
#include <string>

#include "lx36host/cli_options.h"

namespace lx36sim {
class Controller;
class Server;
}  // namespace lx36sim

namespace lx36host {

class EmbeddedSimulator {
 public:
  EmbeddedSimulator();
  ~EmbeddedSimulator();
  EmbeddedSimulator(const EmbeddedSimulator&) = delete;
  EmbeddedSimulator& operator=(const EmbeddedSimulator&) = delete;

  // Starts serving on 127.0.0.1 (port 0: a free one). False with a reason in *error.
  bool Start(Coding coding, bool udp, uint16_t port, std::string* error);
  void Stop();
  uint16_t port() const;
  lx36sim::Controller* controller() { return controller_.get(); }

 private:
  std::unique_ptr<lx36sim::Controller> controller_;
  std::unique_ptr<lx36sim::Server> server_;
};

}  // namespace lx36host

#endif
