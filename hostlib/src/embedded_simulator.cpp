#include "lx36host/embedded_simulator.h"

#include "lx36sim/constants.h"
#include "lx36sim/controller.h"
#include "lx36sim/program_file.h"
#include "lx36sim/server.h"

namespace lx36host {

EmbeddedSimulator::EmbeddedSimulator() = default;

EmbeddedSimulator::~EmbeddedSimulator() { Stop(); }

bool EmbeddedSimulator::Start(Coding coding, bool udp, uint16_t port, std::string* error) {
  controller_ = std::make_unique<lx36sim::Controller>(coding == Coding::kAscii ? lx36sim::Coding::kAscii
                                                                               : lx36sim::Coding::kBinary);
  // Files to list, read and change without writing any first: each run starts a new simulator.
  lx36sim::AddSampleFiles(&controller_->model().files());
  server_ = std::make_unique<lx36sim::Server>(*controller_);
  lx36sim::ServerOptions options;
  options.host = "127.0.0.1";
  options.port = port;
  options.udp = udp;
  return server_->Start(options, error);
}

void EmbeddedSimulator::Stop() {
  // The server goes first: its threads use the controller.
  if (server_ != nullptr) server_->Stop();
  server_.reset();
  controller_.reset();
}

uint16_t EmbeddedSimulator::port() const { return server_ != nullptr ? server_->port() : 0; }

}  // namespace lx36host
