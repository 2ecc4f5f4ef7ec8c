/*
 * Runs a simulated controller behind a loopback server and connects a client to it for each test
 * case. The server must start before a URL is built, since the URL carries the port it reports.
 * TearDown keeps the reverse order, closing the client while the simulator still runs; a handle
 * from OpenAnother is left to the test to close.
 */
#include "client_fixture.h"

namespace clienttest {

SimulatedController::SimulatedController(lx36sim::Coding coding, bool useUdp)
    : controller(coding), udp(useUdp) {
  lx36sim::ServerOptions options;
  options.udp = udp;
  std::string error;
  EXPECT_TRUE(server.Start(options, &error)) << error;
}

SimulatedController::~SimulatedController() { server.Stop(); }

std::string SimulatedController::Url(const std::string& query) const {
  std::string url = std::string(udp ? "udp" : "tcp") + "://127.0.0.1:" + std::to_string(server.port()) +
                    "?coding=" + (controller.coding() == lx36sim::Coding::kAscii ? "ascii" : "binary");
  // The coding has already opened the query with "?", so retries=0 is appended as "&retries=0".
  return query.empty() ? url : url + "&" + query;
}

void ClientTest::SetUp() {
  sim = std::make_unique<SimulatedController>(GetParam());
  uint32_t rc = Lx36Open(sim->Url().c_str(), &client);
  ASSERT_EQ(0u, rc) << Lx36ErrorText(rc) << ": " << Lx36OpenMessage();
}

void ClientTest::TearDown() {
  Lx36Close(client);
  client = nullptr;
  sim.reset();
}

Lx36Client* ClientTest::OpenAnother(const std::string& query) {
  Lx36Client* other = nullptr;
  uint32_t rc = Lx36Open(sim->Url(query).c_str(), &other);
  EXPECT_EQ(0u, rc) << Lx36ErrorText(rc) << ": " << Lx36OpenMessage();
  return other;
}

std::string CodingName(const ::testing::TestParamInfo<lx36sim::Coding>& info) {
  return info.param == lx36sim::Coding::kAscii ? "Ascii" : "Binary";
}

}  // namespace clienttest
