// The reconnect policy: a transport failure closes the connection, the call reports it, and
// the next call opens again, within the retries and backoff the caller set. The simulator is
// stopped and started again on the same port: in the test process, and (POSIX) as a separate
// lx36sim program killed and started again.
#include <string>

#include "client_fixture.h"
#include "lx36port/port_tcp.h"

#if !defined(_WIN32)
#include "fixtures/sim_process.h"
#endif

namespace clienttest {
namespace {

bool IsTransport(uint32_t rc) {
  return rc == PortPeerClosed || rc == PortSendFailed || rc == PortConnectRefused;
}

TEST(ClientReconnect, TheCallAfterARestartOpensAgainAndReregistersTheMonitor) {
  lx36sim::Controller controller(lx36sim::Coding::kBinary);
  auto server = std::make_unique<lx36sim::Server>(controller);
  ASSERT_TRUE(server->Start({}));
  uint16_t port = server->port();
  std::string url =
      "tcp://127.0.0.1:" + std::to_string(port) + "?coding=binary&retries=20&backoff=10&backoff_max=100";
  Lx36Client* client = nullptr;
  ASSERT_CLIENT_OK(Lx36Open(url.c_str(), &client));
  controller.model().SetWord("D*", 5, 55);
  const char* names[] = {"D5"};
  ASSERT_CLIENT_OK(Lx36MonitorRegister(client, names, 1));

  server.reset();  // the simulator goes away, and with it the connection and the registration
  uint16_t value = 0;
  uint32_t rc = Lx36ReadWords(client, "D5", 1, &value);
  EXPECT_TRUE(IsTransport(rc)) << Lx36ErrorText(rc);
  EXPECT_EQ(0, Lx36IsConnected(client));
  // Down for good, every attempt fails and the call after starts over.
  EXPECT_CLIENT_RC(PortConnectRefused, Lx36ReadWords(client, "D5", 1, &value));

  lx36sim::Controller restarted(lx36sim::Coding::kBinary);
  restarted.model().SetWord("D*", 5, 56);
  lx36sim::Server again(restarted);
  lx36sim::ServerOptions options;
  options.port = port;
  ASSERT_TRUE(again.Start(options));
  uint16_t values[1] = {};
  int32_t count = 0;
  ASSERT_CLIENT_OK(Lx36MonitorRead(client, values, 1, &count));
  EXPECT_EQ(1, Lx36IsConnected(client));
  ASSERT_EQ(1, count);
  EXPECT_EQ(56, values[0]);
  Lx36Close(client);
}

#if !defined(_WIN32)
TEST(ClientReconnect, ASimulatorProgramRestartedOnItsPortIsFoundAgain) {
  lx36fixtures::SimProcess first;
  first.Start(lx36fixtures::SimProgram(), {"--port", "0"});
  ASSERT_GT(first.port(), 0);
  std::string port = std::to_string(first.port());
  Lx36Client* client = nullptr;
  ASSERT_CLIENT_OK(
      Lx36Open(("tcp://127.0.0.1:" + port + "?retries=50&backoff=20&backoff_max=200").c_str(), &client));
  const uint16_t written[] = {4321};
  ASSERT_CLIENT_OK(Lx36WriteWords(client, "D1", 1, written));
  first.Stop();

  uint16_t value = 0;
  uint32_t rc = Lx36ReadWords(client, "D1", 1, &value);
  EXPECT_TRUE(IsTransport(rc)) << Lx36ErrorText(rc);
  lx36fixtures::SimProcess second;
  second.Start(lx36fixtures::SimProgram(), {"--port", port});
  ASSERT_EQ(port, std::to_string(second.port()));
  EXPECT_CLIENT_RC(0, Lx36ReadWords(client, "D1", 1, &value));
  EXPECT_EQ(0, value);  // a fresh controller
  Lx36Close(client);
}
#endif

}  // namespace
}  // namespace clienttest
