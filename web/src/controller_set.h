// The controllers lx36web watches: each with its connection, its own sampling loop, its device
// table and its part of the API. Without --controller, the one of --host (or the embedded
// simulator), named "plc".
#ifndef LX36WEB_CONTROLLER_SET_H
#define LX36WEB_CONTROLLER_SET_H

#include <memory>
#include <string>
#include <vector>

#include "api_routes.h"
#include "lx36host/keyword_sources.h"
#include "web_options.h"

namespace lx36web {

class ControllerSet {
 public:
  // Opens every controller and sets the startup keywords on each. False with *error naming the
  // controller that failed.
  bool Start(const WebOptions& options, const lx36host::DriveKeywords& keywords, std::string* error);
  // In the order given; the first is also served under /api.
  std::vector<ApiContext*> Contexts() const;
  // Ends every sampling loop and wakes their event streams.
  void Shutdown();

 private:
  // Destroyed from the bottom up: the API part, the table's group, the sampling loop, the link.
  struct Parts {
    lx36host::GlobalOptions options;
    std::unique_ptr<ControllerLink> link;
    std::unique_ptr<MonitorSampler> sampler;
    std::unique_ptr<DeviceTable> table;
    std::unique_ptr<ApiContext> context;
  };
  std::vector<std::unique_ptr<Parts>> parts_;
};

}  // namespace lx36web

#endif
