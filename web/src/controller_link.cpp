/*
 * Opens the session under the link's lock, reducing its exit code to a bool.
 */
#include "controller_link.h"

#include "lx36host/exit_codes.h"

namespace lx36web {

bool ControllerLink::Start(std::string* message) {
  std::lock_guard<std::mutex> lock(mutex_);
  return session_.Start(message) == lx36host::kExitOk;
}

}  // namespace lx36web
