// The wire trace: every frame to a host's callback and, when switched on, to stderr.
#ifndef LX36PORT_SRC_WIRE_TRACE_H
#define LX36PORT_SRC_WIRE_TRACE_H

#include <cstddef>
#include <cstdint>

#include "lx36port/port_tcp.h"

namespace lx36port {

class WireTrace {
 public:
  void SetCallback(Lx36PortTraceFn fn, void* context) {
    callback_ = fn;
    context_ = context;
  }
  void SetStderr(bool on) { toStderr_ = on; }

  // True when LX36_TRACE is set to 1 in the environment.
  static bool EnvironmentAsks();

  void Frame(int32_t direction, const uint8_t* data, size_t length) const;

 private:
  Lx36PortTraceFn callback_ = nullptr;
  void* context_ = nullptr;
  bool toStderr_ = false;
};

}  // namespace lx36port

#endif
