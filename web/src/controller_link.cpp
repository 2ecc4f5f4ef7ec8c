/*
 * Opens the session under the link's lock; true only for kExitOk.
 */
#include "controller_link.h"

#include "exit_codes.h"

namespace lx36web {

bool ControllerLink::Start(std::string* message) {
  std::lock_guard<std::mutex> lock(mutex_);
  return session_.Start(message) == lx36ctl::kExitOk;
}

}  // namespace lx36web
