// The gateway with no configuration: a few simulated controllers from the lx36sim beside it,
// and, when mosquitto is installed, a private broker on a free loopback port. Both are child
// processes, ended by their own process ids when the gateway stops.
#ifndef LX36GATE_EMBEDDED_H
#define LX36GATE_EMBEDDED_H

#include <sys/types.h>

#include <string>
#include <vector>

#include "config.h"

namespace lx36gate {

class Embedded {
 public:
  Embedded() = default;
  ~Embedded();
  Embedded(const Embedded&) = delete;
  Embedded& operator=(const Embedded&) = delete;

  // Starts the simulators (and the broker) and fills config to use them. False with the reason.
  bool Start(Config* config, std::string* error);
  bool privateBroker() const { return broker_ != 0; }

 private:
  std::string folder_;
  pid_t sim_ = 0;
  pid_t broker_ = 0;
};

}  // namespace lx36gate

#endif
