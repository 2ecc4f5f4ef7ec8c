// The socket layer on loopback: ports reported after binding port 0, whole transfers, the
// statuses for timeout, cancel, a closed peer and a refused connection, and UDP datagrams.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "lx36net/socket.h"

namespace {

using lx36net::NetStatus;
using lx36net::Socket;

// Compares the names of the statuses instead of their values, so a failure prints readable text.
#define EXPECT_NET(expected, call) \
  EXPECT_STREQ(lx36net::NetStatusName(expected), lx36net::NetStatusName(call))
#define ASSERT_NET(expected, call) \
  ASSERT_STREQ(lx36net::NetStatusName(expected), lx36net::NetStatusName(call))

struct TcpPair {
  Socket listener, client, server;
  uint16_t port = 0;
};

// A failed ASSERT leaves only this helper, not the test that called it. The listener is bound to
// port 0, and the port it reports back is the one the client connects to.
void Connect(TcpPair* pair) {
  ASSERT_NET(NetStatus::kOk, lx36net::TcpListen(nullptr, 0, &pair->listener, &pair->port));
  ASSERT_NE(0, pair->port);
  ASSERT_NET(NetStatus::kOk, lx36net::TcpConnect("localhost", pair->port, 2000, nullptr, &pair->client));
  lx36net::SocketAddress peer;
  ASSERT_NET(NetStatus::kOk, lx36net::TcpAccept(pair->listener, 2000, nullptr, &pair->server, &peer));
  EXPECT_EQ(0x7F000001u, peer.ipv4);
}

TEST(NetioTcp, TransfersEverythingSentAndReportsTheEndOfTheStream) {
  TcpPair pair;
  Connect(&pair);
  const std::string big(300000, 'x');  // more than one socket buffer holds
  // The sender needs its own thread: once the socket buffers are full, SendAll can go on only
  // while the other side reads.
  std::thread sender([&] {
    EXPECT_NET(NetStatus::kOk, lx36net::SendAll(pair.client, big.data(), big.size(), 5000, nullptr));
    // Ends the stream so that the receive loop stops with kClosed; without it the loop would stop
    // only at its 5 s timeout.
    lx36net::ShutdownSend(pair.client);
  });
  std::string received;
  char buffer[4096];
  size_t got = 0;
  NetStatus status;
  while ((status = lx36net::ReceiveSome(pair.server, buffer, sizeof buffer, &got, 5000, nullptr)) ==
         NetStatus::kOk) {
    received.append(buffer, got);
  }
  sender.join();
  EXPECT_NET(NetStatus::kClosed, status);
  EXPECT_EQ(big.size(), received.size());
}

TEST(NetioTcp, WaitsEndByTimeoutOrCancel) {
  TcpPair pair;
  Connect(&pair);
  char buffer[16];
  // Starts at 1 so that the check for 0 below proves that the call wrote it on timeout.
  size_t got = 1;
  EXPECT_NET(NetStatus::kTimeout,
             lx36net::ReceiveSome(pair.server, buffer, sizeof buffer, &got, 50, nullptr));
  EXPECT_EQ(0u, got);
  // A timeout of 0 only looks whether bytes are there and does not wait.
  EXPECT_NET(NetStatus::kTimeout, lx36net::ReceiveSome(pair.server, buffer, sizeof buffer, &got, 0, nullptr));
  lx36net::CancelFlag cancel{false};
  // The flag may be set before or during the wait; both must end it, as -1 sets no time limit.
  std::thread canceler([&] { cancel.store(true); });
  EXPECT_NET(NetStatus::kCanceled,
             lx36net::ReceiveSome(pair.server, buffer, sizeof buffer, &got, -1, &cancel));
  canceler.join();
  Socket accepted;
  // The wait before did not use up the flag: it is still set and cancels the accept as well.
  EXPECT_NET(NetStatus::kCanceled, lx36net::TcpAccept(pair.listener, -1, &cancel, &accepted, nullptr));
}

// A burst of connects that the server has not accepted yet waits in the listen queue instead
// of being dropped (a dropped connect is retried only a second or more later).
TEST(NetioTcp, ListenQueueHoldsABurstOfConnects) {
  Socket listener;
  uint16_t port = 0;
  ASSERT_NET(NetStatus::kOk, lx36net::TcpListen(nullptr, 0, &listener, &port));
  // All hundred stay open until the test ends, and none is accepted, so each one occupies the
  // queue.
  std::vector<Socket> clients(100);
  for (Socket& client : clients) {
    // The limit of 500 ms is shorter than the retry delay of a dropped connect, so a drop fails
    // here instead of passing slowly.
    ASSERT_NET(NetStatus::kOk, lx36net::TcpConnect(nullptr, port, 500, nullptr, &client));
  }
}

// The wait of a server's connection: bytes, a wake from another thread, or the timeout.
TEST(NetioTcp, WaitReadableEndsOnBytesWakeOrTimeout) {
  TcpPair pair;
  Connect(&pair);
  lx36net::Waker waker;
  ASSERT_NET(NetStatus::kOk, waker.Open());
  EXPECT_NET(NetStatus::kTimeout, lx36net::WaitReadable(pair.server, &waker.socket(), 20));
  char buffer[8];
  size_t got = 0;
  // ReceiveReady does not wait; with nothing to read it reports kTimeout at once.
  EXPECT_NET(NetStatus::kTimeout, lx36net::ReceiveReady(pair.server, buffer, sizeof buffer, &got));
  ASSERT_NET(NetStatus::kOk, lx36net::SendAll(pair.client, "ab", 2, 1000, nullptr));
  EXPECT_NET(NetStatus::kOk, lx36net::WaitReadable(pair.server, &waker.socket(), 2000));
  EXPECT_NET(NetStatus::kOk, lx36net::ReceiveReady(pair.server, buffer, sizeof buffer, &got));
  EXPECT_EQ(2u, got);
  std::thread stopper([&waker] { waker.Signal(); });
  // The two bytes were read above, so only the wake can end this wait, which has no time limit.
  EXPECT_NET(NetStatus::kCanceled, lx36net::WaitReadable(pair.server, &waker.socket(), -1));
  stopper.join();
  // Signalled once, the waker wakes every later wait too.
  EXPECT_NET(NetStatus::kCanceled, lx36net::WaitReadable(pair.server, &waker.socket(), -1));
}

TEST(NetioTcp, NothingListeningIsRefusedAndBadNamesAreNotResolved) {
  uint16_t port = 0;
  {
    // The inner scope closes the listener and leaves a port number on which nothing listens any
    // more.
    Socket listener;
    ASSERT_NET(NetStatus::kOk, lx36net::TcpListen("127.0.0.1", 0, &listener, &port));
  }
  Socket s;
  EXPECT_NET(NetStatus::kRefused, lx36net::TcpConnect("127.0.0.1", port, 2000, nullptr, &s));
  EXPECT_FALSE(s.IsOpen());
  lx36net::SocketAddress address;
  // A name with spaces under the reserved .invalid domain cannot resolve, whatever name server the
  // machine uses.
  EXPECT_NET(NetStatus::kAddressInvalid, lx36net::Resolve("no such host.invalid", 1, &address));
}

TEST(NetioUdp, DatagramsKeepTheirBoundsAndPendingOnesCanBeDropped) {
  Socket a;
  Socket b;
  uint16_t portA = 0;
  uint16_t portB = 0;
  ASSERT_NET(NetStatus::kOk, lx36net::UdpOpen(nullptr, 0, &a, &portA));
  ASSERT_NET(NetStatus::kOk, lx36net::UdpOpen(nullptr, 0, &b, &portB));
  ASSERT_NE(portA, portB);
  lx36net::SocketAddress toB{0x7F000001u, portB};
  ASSERT_NET(NetStatus::kOk, lx36net::UdpSendTo(a, "hello", 5, toB));
  ASSERT_NET(NetStatus::kOk, lx36net::UdpSendTo(a, "0123456789", 10, toB));

  // Eight bytes hold "hello" whole but not the ten digits, so the same buffer shows both outcomes.
  char buffer[8];
  size_t got = 0;
  // Starts as true so that the first receive has to clear it.
  bool truncated = true;
  lx36net::SocketAddress from;
  ASSERT_NET(NetStatus::kOk,
             lx36net::UdpReceiveFrom(b, buffer, sizeof buffer, &got, &from, &truncated, 2000, nullptr));
  EXPECT_EQ("hello", std::string(buffer, got));
  EXPECT_FALSE(truncated);
  EXPECT_EQ(portA, from.port);
  ASSERT_NET(NetStatus::kOk,
             lx36net::UdpReceiveFrom(b, buffer, sizeof buffer, &got, nullptr, &truncated, 2000, nullptr));
  // The two digits that did not fit are gone: a datagram is taken from the queue as a whole, and
  // the next receive starts with the next one.
  EXPECT_EQ("01234567", std::string(buffer, got));
  EXPECT_TRUE(truncated);

  ASSERT_NET(NetStatus::kOk, lx36net::UdpSendTo(a, "x", 1, toB));
  ASSERT_NET(NetStatus::kOk, lx36net::UdpSendTo(a, "y", 1, toB));
  // Wait for the second one to be there before dropping both.
  ASSERT_NET(NetStatus::kOk,
             lx36net::UdpReceiveFrom(b, buffer, sizeof buffer, &got, nullptr, nullptr, 2000, nullptr));
  // The receive above took one of the two datagrams, so one is left and the count is 1.
  EXPECT_EQ(1, lx36net::UdpDiscardPending(b));
  EXPECT_NET(NetStatus::kTimeout,
             lx36net::UdpReceiveFrom(b, buffer, sizeof buffer, &got, nullptr, nullptr, 0, nullptr));
}

}  // namespace
