// The simulator served over loopback TCP and UDP, in-process and as the lx36sim program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "lx36net/socket.h"
#include "lx36sim/server.h"
#include "sim_requests.h"

#if !defined(_WIN32)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
// POSIX leaves declaring environ to the program; some C libraries declare it as well.
extern char** environ;  // NOLINT(readability-redundant-declaration)
#endif

namespace {

using lx36sim::Coding;
using lx36sim::Controller;
using lx36sim::Server;
using simtest::AsciiRequest;
using simtest::AsciiResponse;
using simtest::BinaryRequest;
using simtest::BinaryResponse;
using simtest::Bytes;

// Limit for a single connect, send or receive. A test that waits for the server to close needs
// server timeouts well below this, or its wait ends as a timeout instead of kClosed.
constexpr int kWaitMs = 5000;

// A GoogleTest ASSERT returns without a value, so a function that returns a Socket has to use
// EXPECT. After a failed connect the test goes on with the socket as it stands.
lx36net::Socket Connect(uint16_t port) {
  lx36net::Socket s;
  EXPECT_EQ(lx36net::NetStatus::kOk, lx36net::TcpConnect("127.0.0.1", port, kWaitMs, nullptr, &s));
  return s;
}

// The ASSERT ends only this function; the calling test goes on after a failed send.
void Send(const lx36net::Socket& s, const std::string& data) {
  ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::SendAll(s, data.data(), data.size(), kWaitMs, nullptr));
}

// Receives exactly n bytes (or less when the stream ends or stalls).
std::string Receive(const lx36net::Socket& s, size_t n) {
  std::string got;
  char buffer[512];
  // Each round asks for no more than is still missing, so the bytes of a later answer stay in the
  // socket for the next call. The time limit applies to each piece, not to the whole.
  while (got.size() < n) {
    size_t size = 0;
    if (lx36net::ReceiveSome(s, buffer, std::min(sizeof buffer, n - got.size()), &size, kWaitMs, nullptr) !=
        lx36net::NetStatus::kOk) {
      break;
    }
    got.append(buffer, size);
  }
  return got;
}

class TcpServer : public ::testing::Test {
 protected:
  // D0 and D1 hold different values, so an answer shows which of the two requests it belongs to.
  // Clients take the port from the server, since the default options name none.
  void SetUp() override {
    sim.model().SetWords("D", 0, {0x1111, 0x2222});
    std::string error;
    ASSERT_TRUE(server.Start({}, &error)) << error;
    ASSERT_NE(0, server.port());
  }
  // Members are built in this order and destroyed in reverse, so the controller exists before the
  // server that is made from it and outlives it.
  Controller sim{Coding::kAscii};
  Server server{sim};
  // The adjacent literals join into one text: device D*, start 000000, then a count of one word.
  const std::string readD0 = AsciiRequest("0401", "0000",
                                          "D*000000"
                                          "0001");
  const std::string readD1 = AsciiRequest("0401", "0000",
                                          "D*000001"
                                          "0001");
  const std::string answerD0 = AsciiResponse("0000", "1111");
  const std::string answerD1 = AsciiResponse("0000", "2222");
};

TEST_F(TcpServer, FramesAreSplitByTheirOwnLengthField) {
  lx36net::Socket c = Connect(server.port());
  Send(c, readD0 + readD1);  // two frames in one piece
  EXPECT_EQ(answerD0 + answerD1, Receive(c, 2 * answerD0.size()));
  // The length field takes characters 14 to 17. The first piece ends before it, the second brings
  // it and ends where the data starts, at 30, and the third is the data alone, so the server has
  // to keep what it has between reads.
  Send(c, readD0.substr(0, 10));  // one frame in three pieces
  Send(c, readD0.substr(10, 20));
  Send(c, readD0.substr(30));
  EXPECT_EQ(answerD0, Receive(c, answerD0.size()));
  // Three frames make three log entries, however many pieces they came in.
  EXPECT_EQ(3u, sim.log().size());
}

TEST_F(TcpServer, ServesSeveralConnectionsAtOnce) {
  lx36net::Socket a = Connect(server.port());
  lx36net::Socket b = Connect(server.port());
  // The connection made second asks first. A server that handled one connection at a time would
  // still be waiting for a, and this answer would not come.
  Send(b, readD1);
  Send(a, readD0);
  EXPECT_EQ(answerD1, Receive(b, answerD1.size()));
  EXPECT_EQ(answerD0, Receive(a, answerD0.size()));
  EXPECT_EQ(2, server.connectionsAccepted());
}

// A server that serves one short connection after another must not keep a thread for each.
TEST_F(TcpServer, ConnectionsThatEndedAreNotKept) {
  for (int i = 0; i < 3; ++i) {
    lx36net::Socket c = Connect(server.port());
    Send(c, readD0);
    EXPECT_EQ(answerD0, Receive(c, answerD0.size()));
  }
  // A closed connection's thread ends on its own time; each accept joins those that have.
  int held = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    {
      // The inner block closes the connection before the pause, yet the count is read while it is
      // still open and so includes it.
      lx36net::Socket c = Connect(server.port());
      Send(c, readD0);
      EXPECT_EQ(answerD0, Receive(c, answerD0.size()));
      held = server.connectionsHeld();
    }
    // Two allows for this connection and one earlier one whose thread has not ended yet. Otherwise
    // the loop pauses and connects again, because only another accept joins finished threads.
    if (held <= 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_LE(held, 2);
}

TEST_F(TcpServer, DroppedAndDelayedResponses) {
  lx36net::Socket c = Connect(server.port());
  // The faults apply to the coming responses in the order they are set, one each. They have to be
  // in place before the requests go out, since the server answers on its own threads.
  sim.faults().DropNext();
  sim.faults().DelayNext(std::chrono::milliseconds(30));
  Send(c, readD0 + readD1);
  // The first answer is lost; the second comes, late.
  EXPECT_EQ(answerD1, Receive(c, answerD1.size()));
}

TEST_F(TcpServer, StopEndsOpenConnections) {
  lx36net::Socket c = Connect(server.port());
  Send(c, readD0);
  EXPECT_EQ(answerD0, Receive(c, answerD0.size()));
  server.Stop();
  char byte = 0;
  size_t got = 0;
  // The answer was read in full above, so no byte is left that could make this receive succeed.
  EXPECT_NE(lx36net::NetStatus::kOk, lx36net::ReceiveSome(c, &byte, 1, &got, kWaitMs, nullptr));
  // Stopping a server that has already stopped must simply return.
  server.Stop();
}

TEST_F(TcpServer, AFrameAnnouncingMoreThanAcceptedClosesTheConnection) {
  lx36net::Socket c = Connect(server.port());
  // The frame is well formed up to its length field, which announces 0xFFFF = 65535 more
  // characters. None are sent, so the server has to decide from the length alone.
  Send(c,
       "500000FF03FF00"
       "FFFF");
  char byte = 0;
  size_t got = 0;
  EXPECT_EQ(lx36net::NetStatus::kClosed, lx36net::ReceiveSome(c, &byte, 1, &got, kWaitMs, nullptr));
  lx36net::Socket next = Connect(server.port());
  Send(next, readD0);
  EXPECT_EQ(answerD0, Receive(next, answerD0.size())) << "the server goes on";
}

// The status that ends a wait for one byte: kClosed once the server has closed the connection.
lx36net::NetStatus EndOf(const lx36net::Socket& s) {
  char byte = 0;
  size_t got = 0;
  return lx36net::ReceiveSome(s, &byte, 1, &got, kWaitMs, nullptr);
}

// A server with a cap of two connections and short read and idle timeouts.
class GuardedServer : public TcpServer {
 protected:
  // The base SetUp is not called, so the inherited server is never started and the registers are
  // filled again here. Tests of this fixture must connect to guarded.port().
  void SetUp() override {
    sim.model().SetWords("D", 0, {0x1111, 0x2222});
    lx36sim::ServerOptions options;
    options.maxConnections = 2;
    // The read timeout is half the idle timeout, and both are far below kWaitMs, so EndOf sees the
    // close before its own wait runs out.
    options.readTimeoutMs = 300;
    options.idleTimeoutMs = 600;
    ASSERT_TRUE(guarded.Start(options));
  }
  Server guarded{sim};
};

// At the cap a new connection is served in place of the one that has waited longest for a
// request, and the others go on.
TEST_F(GuardedServer, AtTheCapTheLongestIdleMakesRoom) {
  lx36net::Socket a = Connect(guarded.port());
  lx36net::Socket b = Connect(guarded.port());
  Send(a, readD0);
  EXPECT_EQ(answerD0, Receive(a, answerD0.size()));
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Send(b, readD1);
  EXPECT_EQ(answerD1, Receive(b, answerD1.size()));
  lx36net::Socket third = Connect(guarded.port());
  Send(third, readD0);
  EXPECT_EQ(answerD0, Receive(third, answerD0.size()));
  EXPECT_EQ(lx36net::NetStatus::kClosed, EndOf(a)) << "the longest idle made room";
  EXPECT_EQ(1, guarded.connectionsEvicted());
  EXPECT_EQ(0, guarded.connectionsRefused());
  Send(b, readD0);
  EXPECT_EQ(answerD0, Receive(b, answerD0.size())) << "the others go on";
}

#if !defined(_WIN32)
// A connection to port from the loopback address source (all of 127/8 is loopback).
lx36net::Socket ConnectFrom(const char* source, uint16_t port) {
  lx36net::Socket s(static_cast<lx36net::NativeSocket>(socket(AF_INET, SOCK_STREAM, 0)));
  sockaddr_in from{};
  from.sin_family = AF_INET;
  inet_pton(AF_INET, source, &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  const int fd = static_cast<int>(s.native());
  EXPECT_EQ(0, bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from)) << source;
  EXPECT_EQ(0, connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to)) << source;
  return s;
}

// A peer on 127.0.0.2 that opens connection after connection and keeps them never locks out a
// client on 127.0.0.1: with a share per peer as large as the cap, the peer's longest idle
// makes room; with a smaller share, the peer holds no more than it and the client takes a
// free place. Either way the peer's newest connections are served.
TEST(SimServerPeers, AClientIsServedWhileAnotherPeerHoldsTheCap) {
  struct Case {
    int perPeer;
    int peerHeldAfter;  // the peer's connections still open once the client is in
  } cases[] = {{4, 3}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perPeer);
    Controller sim(Coding::kAscii);
    sim.model().SetWords("D", 0, {0x1111});
    Server server(sim);
    lx36sim::ServerOptions options;
    options.maxConnections = 4;
    options.maxPerPeer = c.perPeer;
    ASSERT_TRUE(server.Start(options));
    const std::string read = AsciiRequest("0401", "0000", "D*0000000001");
    const std::string answer = AsciiResponse("0000", "1111");
    std::vector<lx36net::Socket> peer;
    for (int i = 0; i < 8; ++i) {
      peer.push_back(ConnectFrom("127.0.0.2", server.port()));
      Send(peer.back(), read);
      EXPECT_EQ(answer, Receive(peer.back(), answer.size())) << "peer connection " << i;
    }
    lx36net::Socket client = ConnectFrom("127.0.0.1", server.port());
    Send(client, read);
    EXPECT_EQ(answer, Receive(client, answer.size()));
    int open = 0;
    for (const lx36net::Socket& p : peer) {
      if (lx36net::SendAll(p, read.data(), read.size(), kWaitMs, nullptr) == lx36net::NetStatus::kOk &&
          Receive(p, answer.size()) == answer) {
        ++open;
      }
    }
    EXPECT_EQ(c.peerHeldAfter, open);
  }
}
#endif

// A frame that does not complete within the read timeout (even one that keeps trickling in),
// and a connection that sends nothing for the idle timeout, are closed; a connection whose
// requests come more often than the idle timeout stays.
TEST_F(GuardedServer, StalledFramesAndIdleConnectionsAreClosed) {
  lx36net::Socket partial = Connect(guarded.port());
  // Twenty characters include the length field but not the whole frame, so the server knows that
  // more is due and waits for it.
  Send(partial, readD0.substr(0, 20));
  lx36net::Socket trickle = Connect(guarded.port());
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < 8; ++i) {  // 8 x 60 ms: longer than the read timeout
    // The server may close in the middle of this loop, after about 300 ms, so a failed send is
    // normal here and must not fail the test as Send would. Each gap of 60 ms is far below the
    // limit; it is the total time of the frame that exceeds it.
    if (lx36net::SendAll(trickle, &readD0[i], 1, kWaitMs, nullptr) != lx36net::NetStatus::kOk) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  EXPECT_EQ(lx36net::NetStatus::kClosed, EndOf(partial));
  EXPECT_EQ(lx36net::NetStatus::kClosed, EndOf(trickle));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));

  lx36net::Socket idle = Connect(guarded.port());
  lx36net::Socket busy = Connect(guarded.port());
  for (int i = 0; i < 6; ++i) {  // 6 x 200 ms: twice the idle timeout in all
    Send(busy, readD0);
    EXPECT_EQ(answerD0, Receive(busy, answerD0.size()));
    // A pause of 200 ms stays below the idle timeout of 600 ms, while the other connection is
    // silent for all 1.2 seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_EQ(lx36net::NetStatus::kClosed, EndOf(idle));
  Send(busy, readD1);
  EXPECT_EQ(answerD1, Receive(busy, answerD1.size()));
}

TEST(UdpServer, EachDatagramIsOneRequest) {
  Controller sim(Coding::kBinary);
  sim.model().SetWord("W", 0x10, 0xBEEF);
  Server server(sim);
  lx36sim::ServerOptions options;
  options.udp = true;
  ASSERT_TRUE(server.Start(options));
  lx36net::Socket client;
  // Port 0 lets the system choose the client's port; the server answers to the address the
  // datagram came from.
  ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::UdpOpen(nullptr, 0, &client, nullptr));
  lx36net::SocketAddress to;
  ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::Resolve("127.0.0.1", server.port(), &to));
  // The fields are little-endian: the start 0x000010 in three bytes, the device code 0xB4, then a
  // count of one in two bytes.
  const Bytes request = BinaryRequest(0x0401, 0, {0x10, 0x00, 0x00, 0xB4, 0x01, 0x00});
  // The second round shows that the server goes on to the next datagram after answering one.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::UdpSendTo(client, request.data(), request.size(), to));
    // One receive takes one whole datagram, so no loop is needed as for TCP. Cutting the buffer to
    // the received size makes the comparison check the length as well.
    Bytes buffer(256);
    size_t got = 0;
    ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::UdpReceiveFrom(client, buffer.data(), buffer.size(), &got,
                                                               nullptr, nullptr, kWaitMs, nullptr));
    buffer.resize(got);
    EXPECT_EQ(BinaryResponse(0, {0xEF, 0xBE}), buffer);
  }
}

TEST(SimServer, ABusyPortIsReported) {
  Controller sim(Coding::kAscii);
  Server first(sim);
  Server second(sim);
  ASSERT_TRUE(first.Start({}));
  lx36sim::ServerOptions same;
  same.port = first.port();
  std::string error;
  EXPECT_FALSE(second.Start(same, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(first.Start({}, &error)) << "already running";
}

#if !defined(_WIN32)
// lx36sim --port 0 prints the port it bound, serves a second process, and ends on SIGTERM.
TEST(SimProgram, ServesAnotherProcessOverLoopback) {
  const char* dir = std::getenv("LX36_MODULE_DIR");
  std::string program = std::string(dir != nullptr ? dir : ".") + "/lx36sim";
  int out[2];
  ASSERT_EQ(0, pipe(out));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* args[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--port"), const_cast<char*>("0"),
                  const_cast<char*>("--binary"), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), &actions, nullptr, args, environ)) << program;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  char line[128] = {};
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, lines));
  constexpr char kListening[] = "listening on 127.0.0.1:";
  EXPECT_EQ(0, std::strncmp(line, kListening, sizeof kListening - 1)) << line;
  const unsigned long port = std::strtoul(line + sizeof kListening - 1, nullptr, 10);

  lx36net::Socket c;
  ASSERT_EQ(lx36net::NetStatus::kOk,
            lx36net::TcpConnect("127.0.0.1", static_cast<uint16_t>(port), kWaitMs, nullptr, &c));
  const Bytes request = BinaryRequest(0x0401, 0, {0x90, 0x01, 0x00, 0x91, 0x01, 0x00});  // SM400, one word
  ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::SendAll(c, request.data(), request.size(), kWaitMs, nullptr));
  const Bytes expected = BinaryResponse(0, {0x01, 0x00});
  std::string got = Receive(c, expected.size());
  EXPECT_EQ(std::string(expected.begin(), expected.end()), got);

  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(pid, waitpid(pid, &status, 0));
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  std::fclose(lines);
}
#endif

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Under an address-space limit that leaves room for about twenty connection threads, lx36sim
// refuses the connections it has no thread for and goes on serving; it never ends.
TEST(SimProgram, RefusesWhatItCannotServeUnderAMemoryLimit) {
  const char* dir = std::getenv("LX36_MODULE_DIR");
  const std::string command = "ulimit -v 409600 && exec '" + std::string(dir != nullptr ? dir : ".") +
                              "/lx36sim' --port 0 --binary --max-per-peer 64 --max-connections 64";
  int out[2];
  ASSERT_EQ(0, pipe(out));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char* args[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                  nullptr};
  pid_t pid = 0;
  ASSERT_EQ(0, posix_spawn(&pid, "/bin/sh", &actions, nullptr, args, environ));
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  char line[128] = {};
  ASSERT_NE(nullptr, std::fgets(line, sizeof line, lines));
  const char* colon = std::strrchr(line, ':');
  ASSERT_NE(nullptr, colon) << line;
  const auto port = static_cast<uint16_t>(std::strtoul(colon + 1, nullptr, 10));

  const Bytes request = BinaryRequest(0x0401, 0, {0x90, 0x01, 0x00, 0x91, 0x01, 0x00});  // SM400, one word
  const Bytes expected = BinaryResponse(0, {0x01, 0x00});
  const std::string answer(expected.begin(), expected.end());
  auto ask = [&](const lx36net::Socket& c) {
    return lx36net::SendAll(c, request.data(), request.size(), kWaitMs, nullptr) == lx36net::NetStatus::kOk &&
           Receive(c, expected.size()) == answer;
  };
  std::vector<lx36net::Socket> held(64);
  int served = 0;
  for (lx36net::Socket& c : held) {
    if (lx36net::TcpConnect("127.0.0.1", port, kWaitMs, nullptr, &c) == lx36net::NetStatus::kOk && ask(c))
      ++served;
  }
  EXPECT_GT(served, 0);
  EXPECT_LT(served, 64) << "the limit did not bite; the test shows nothing";
  int status = 0;
  EXPECT_EQ(0, waitpid(pid, &status, WNOHANG)) << "lx36sim ended";
  for (lx36net::Socket& c : held) {
    if (c.IsOpen() && !ask(c)) c.Close();
  }
  held.clear();
  bool again = false;
  for (int attempt = 0; attempt < 100 && !again; ++attempt) {
    lx36net::Socket c;
    again = lx36net::TcpConnect("127.0.0.1", port, kWaitMs, nullptr, &c) == lx36net::NetStatus::kOk && ask(c);
    if (!again) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(again) << "served again once the others had gone";
  kill(pid, SIGTERM);
  ASSERT_EQ(pid, waitpid(pid, &status, 0));
  EXPECT_TRUE(WIFEXITED(status));
  std::fclose(lines);
}
#endif

}  // namespace
