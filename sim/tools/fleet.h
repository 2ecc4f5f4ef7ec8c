// Several independent simulated controllers served from one process, each with its own model,
// faults, animation and server on a port of its own, named plc1 to plcN.
#ifndef LX36SIM_TOOLS_FLEET_H
#define LX36SIM_TOOLS_FLEET_H

#include <memory>
#include <string>
#include <vector>

#include "animation.h"
#include "lx36sim/controller.h"
#include "lx36sim/server.h"

namespace lx36sim {

struct FleetMember {
  std::string name;
  std::unique_ptr<Controller> controller;
  std::unique_ptr<Server> server;
  std::unique_ptr<Animator> animator;
};

// Open files one controller takes besides its connections: the listener and the waker.
constexpr long kFilesPerController = 2;

// Raises the open-file limit as far as the hard limit allows, to what count controllers with
// connectionsEach connections each need. False with what was needed and what the system
// allows in *error when that is not enough.
bool RaiseFileLimit(int count, int connectionsEach, std::string* error);

// The name -> port map as one JSON object, written whole to path (through a temporary file
// renamed over it, so that a reader never sees half of it). False with a reason in *error.
bool WritePortsFile(const std::string& path, const std::vector<FleetMember>& fleet, std::string* error);

}  // namespace lx36sim

#endif
