// The one connection lx36web holds to the controller. A unit serves one caller at a time, while
// the HTTP server and the monitor sampler run on threads of their own: every use of the unit
// goes through Use(), which holds the link's lock for the whole call.
#ifndef LX36WEB_CONTROLLER_LINK_H
#define LX36WEB_CONTROLLER_LINK_H

#include <cstdint>
#include <mutex>
#include <string>

#include "lx36host/session.h"

namespace lx36web {

class ControllerLink {
 public:
  explicit ControllerLink(const lx36host::GlobalOptions& options) : session_(options) {}

  // Loads, creates and opens (and starts the embedded simulator). False with a message.
  bool Start(std::string* message);

  template <typename Fn>
  auto Use(Fn&& fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    return fn(session_);
  }

  bool embedded() const { return session_.embedded(); }
  std::string Endpoint() const { return session_.Endpoint(); }

 private:
  std::mutex mutex_;
  lx36host::Session session_;
};

}  // namespace lx36web

#endif
