// The reference port module through its exported entries, loaded as a host loads it, against a
// scripted loopback peer: whole frames by their length field, peers that close, stall, flood or
// answer late, cancel, and the wire trace; over TCP and UDP, in ASCII and binary coding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "loopback_peer.h"
#include "lx36port/port_tcp.h"
#include "module_loader.h"
#include "test_frames.h"

namespace {

// Gives the name of a result code, with one case generated for each entry of the module's own code
// list. A code added to that list is named here without a change, and a value outside it falls
// through to "unknown code".
const char* PortCodeName(uint32_t code) {
  switch (code) {
    case 0:
      return "0";
#define LX36PORT_CODE_CASE(name, value, meaning) \
  case value:                                    \
    return #name;
      LX36PORT_RESULT_CODE_LIST(LX36PORT_CODE_CASE)
#undef LX36PORT_CODE_CASE
  }
  return "unknown code";
}

// Compares names instead of numbers, so a failure shows which code came back.
#define EXPECT_RC(expected, call) EXPECT_STREQ(PortCodeName(expected), PortCodeName(call))
#define ASSERT_RC(expected, call) ASSERT_STREQ(PortCodeName(expected), PortCodeName(call))

using OpenFn = uint32_t(LX36PORT_CALL*)(void*, void*);
using CloseFn = uint32_t(LX36PORT_CALL*)(void*);
using SendFn = uint32_t(LX36PORT_CALL*)(void*, void*, int32_t);
using ReceiveFn = uint32_t(LX36PORT_CALL*)(void*, void*, int32_t*);
using CancelFn = uint32_t(LX36PORT_CALL*)(void*, int32_t);
using PingFn = uint32_t(LX36PORT_CALL*)(void*, intptr_t, int32_t);
using PollFn = uint32_t(LX36PORT_CALL*)(void*, intptr_t);

// Changes the environment of the whole process, so a value set here stays for later tests until it
// is set again.
void SetTraceEnvironment(const char* value) {
#if defined(_WIN32)
  _putenv_s("LX36_TRACE", value);
#else
  setenv("LX36_TRACE", value, 1);
#endif
}

struct TraceRecord {
  std::vector<std::pair<int32_t, Bytes>> frames;
};

// Has the signature and calling convention that the module expects of a trace callback. The
// context is the TraceRecord given to setTrace_, which must outlive the tracing. The bytes are
// copied, so the record does not depend on the module's buffer after the call returns.
void LX36PORT_CALL CollectTrace(void* context, int32_t direction, const uint8_t* data, int32_t length) {
  static_cast<TraceRecord*>(context)->frames.emplace_back(direction, Bytes(data, data + length));
}

// The module, one port handle, and a shortcut for one exchange.
class PortModuleTest : public ::testing::Test {
 protected:
  // Looks up each entry by name and stops at the first failure. A fatal failure here skips the
  // test body but not TearDown, which is why TearDown checks the handle for null.
  void SetUp() override {
    ASSERT_NE(nullptr, module_.handle()) << "lx36port not found beside the tests";
    create_ = module_.Entry<Lx36PortCreateFn>("Lx36PortCreate");
    destroy_ = module_.Entry<Lx36PortDestroyFn>("Lx36PortDestroy");
    setTrace_ = module_.Entry<Lx36PortSetTraceFn>("Lx36PortSetTrace");
    open_ = module_.Entry<OpenFn>("Open");
    close_ = module_.Entry<CloseFn>("Close");
    send_ = module_.Entry<SendFn>("DataSend");
    receive_ = module_.Entry<ReceiveFn>("DataReceive");
    cancel_ = module_.Entry<CancelFn>("Cancel");
    ASSERT_TRUE(create_ && destroy_ && setTrace_ && open_ && close_ && send_ && receive_ && cancel_);
    handle_ = create_();
    ASSERT_NE(nullptr, handle_);
  }
  void TearDown() override {
    if (handle_ != nullptr) {
      // Close comes before destroy, and it runs even when the test never opened the port or has
      // closed it already.
      close_(handle_);
      destroy_(handle_);
    }
  }

  uint32_t OpenAt(uint16_t port, bool udp, uint32_t responseTimeoutMs = 0) {
    // Clears what an earlier open in the same test left in the record, such as a local port.
    std::memset(record_, 0, sizeof record_);
    Lx36PortRecordSet(record_, "127.0.0.1", port, udp ? LX36PORT_PROTOCOL_UDP : 0, LX36PORT_FRAMING_AUTO,
                      2000, responseTimeoutMs, 0);
    return open_(handle_, record_);
  }

  // Takes the frame by value because the entry wants a pointer to non-const data; the caller's
  // frame stays untouched.
  uint32_t Send(Bytes frame) { return send_(handle_, frame.data(), static_cast<int32_t>(frame.size())); }

  // Receives into a room of 2040 bytes (what the driver offers) unless told otherwise.
  uint32_t Receive(Bytes* frame, int32_t room = 2040) {
    frame->assign(static_cast<size_t>(room), 0xEE);
    int32_t length = room;
    const uint32_t rc = receive_(handle_, frame->data(), &length);
    frame->resize(static_cast<size_t>(length));
    return rc;
  }

  // Must outlive the handle and the entry pointers, which all point into the loaded library.
  // TearDown destroys the handle before this member unloads it.
  LoadedModule module_{"lx36port"};
  Lx36PortCreateFn create_ = nullptr;
  Lx36PortDestroyFn destroy_ = nullptr;
  Lx36PortSetTraceFn setTrace_ = nullptr;
  OpenFn open_ = nullptr;
  CloseFn close_ = nullptr;
  SendFn send_ = nullptr;
  ReceiveFn receive_ = nullptr;
  CancelFn cancel_ = nullptr;
  void* handle_ = nullptr;
  uint8_t record_[80] = {};
};

// Every case runs over TCP and UDP, in ASCII and binary coding.
class PortExchangeTest : public PortModuleTest, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  // The first element of the parameter is the transport and the second the coding; the name
  // function at the instantiation relies on the same order.
  static bool udp() { return std::get<0>(GetParam()); }
  static bool binary() { return std::get<1>(GetParam()); }
  // The tag is the first data word and tells the replies of a script apart, so a test can see
  // which exchange a frame belongs to.
  static Bytes Reply(uint16_t tag) { return WordResponse(binary(), {tag, 0x1234, 0xABCD}); }
  static Bytes Request() { return ReadRequest(binary()); }
};

TEST_P(PortExchangeTest, OneWholeFramePerReceiveWithDefaultsForZeroSettings) {
  const Bytes reply = Reply(1);
  // In the UDP runs the second step sends its reply as one datagram, so only the TCP runs exercise
  // the joining of pieces.
  LoopbackPeer peer(udp(), {{Act::kAnswer, reply}, {Act::kAnswerInPieces, Reply(2)}});
  ASSERT_TRUE(peer.ok());
  // Only the port and protocol are set: address, framing and timeouts take their defaults.
  Lx36PortRecordSet(record_, nullptr, peer.port(), udp() ? LX36PORT_PROTOCOL_UDP : 0, 0, 0, 0, 0);
  ASSERT_RC(0, open_(handle_, record_));

  Bytes received;
  ASSERT_RC(0, Send(Request()));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(reply, received);
  ASSERT_TRUE(peer.WaitForRequests(1));
  EXPECT_EQ(Request(), peer.requests()[0]);

  // A frame that arrives byte by byte is still delivered whole.
  ASSERT_RC(0, Send(Request()));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(Reply(2), received);
}

// A reply sent twice shows over TCP as bytes queued behind the frame: the exchange is refused
// and the connection goes with them. Over UDP the copy went to the first request's socket,
// which is gone by the next request.
TEST_P(PortExchangeTest, BytesBehindAResponseAreNeverTakenForTheNextOne) {
  // The stray frame equals the reply and is sent with it in one call over TCP. Taken as the answer
  // to the second request it would look well formed, and only the tag, 1 instead of 2, would give
  // it away.
  LoopbackPeer peer(udp(), {{Act::kAnswerPlusStray, Reply(1), Reply(1)}, {Act::kAnswer, Reply(2)}});
  ASSERT_TRUE(peer.ok());
  TraceRecord trace;
  setTrace_(handle_, CollectTrace, &trace);
  ASSERT_RC(0, OpenAt(peer.port(), udp()));

  Bytes received;
  ASSERT_RC(0, Send(Request()));
  if (udp()) {
    ASSERT_RC(0, Receive(&received));
    EXPECT_EQ(Reply(1), received);
  } else {
    EXPECT_RC(PortResponseMismatch, Receive(&received));
    // The frame itself is withheld too, although it was complete and sound.
    EXPECT_TRUE(received.empty());
    ASSERT_FALSE(trace.frames.empty());
    EXPECT_EQ(LX36PORT_TRACE_DISCARDED, trace.frames.back().first);
    // The last trace entry holds a single copy of the frame, not the two joined together.
    EXPECT_EQ(Reply(1), trace.frames.back().second);
  }
  ASSERT_RC(0, Send(Request()));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(Reply(2), received);
}

// A well-formed frame with another subheader (D4 00 or "D400" for D0 00, or the request's own
// 50 00) or whose network, PC, module I/O or station number differ from the request's answers
// some other request: refused, and the next exchange is served.
TEST_P(PortExchangeTest, ResponseWithOtherSubheaderOrRoutingFieldsIsRefused) {
  struct Change {
    size_t at;
    uint8_t to;
  };
  std::vector<Change> changes = binary() ? std::vector<Change>{{0, 0xD4}, {0, 0x50}, {1, 0x01}}
                                         : std::vector<Change>{{1, '4'}, {0, '5'}, {3, '1'}};
  for (size_t at : binary() ? std::vector<size_t>{2, 3, 4, 5, 6} : std::vector<size_t>{5, 7, 8, 11, 13}) {
    const uint8_t was = Reply(1)[at];
    changes.push_back(
        {at, binary() ? static_cast<uint8_t>(was ^ 0x01) : static_cast<uint8_t>(was == '1' ? '2' : '1')});
  }
  std::vector<Step> script;
  for (const Change& change : changes) {
    Bytes foreign = Reply(1);
    foreign[change.at] = change.to;
    script.push_back({Act::kAnswer, foreign});
  }
  // Hexadecimal digits of an ASCII subheader may come in lower case.
  Bytes lower = Reply(2);
  if (!binary()) lower[0] = 'd';
  script.push_back({Act::kAnswer, lower});
  LoopbackPeer peer(udp(), script);
  ASSERT_TRUE(peer.ok());
  ASSERT_RC(0, OpenAt(peer.port(), udp()));
  Bytes received;
  for (const Change& change : changes) {
    ASSERT_RC(0, Send(Request()));
    EXPECT_RC(PortResponseMismatch, Receive(&received)) << "byte " << change.at << " as " << int{change.to};
    EXPECT_TRUE(received.empty());
  }
  ASSERT_RC(0, Send(Request()));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(lower, received);
}

TEST_P(PortExchangeTest, LateReplyIsNeverTakenForTheNextRequest) {
  // Over TCP the peer goes back to accepting after a late step, so the second request reaches it
  // only if the module has given up the first connection.
  LoopbackPeer peer(udp(), {{Act::kLate, Reply(1)}, {Act::kAnswer, Reply(2)}});
  ASSERT_TRUE(peer.ok());
  // A response timeout of 300 ms keeps the wait for the missing answer short.
  ASSERT_RC(0, OpenAt(peer.port(), udp(), 300));

  Bytes received;
  ASSERT_RC(0, Send(Request()));
  EXPECT_RC(PortResponseTimeout, Receive(&received));
  EXPECT_TRUE(received.empty());
  // The peer sends the late reply to the first request just before it answers the second.
  ASSERT_RC(0, Send(Request()));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(Reply(2), received);
}

TEST_P(PortExchangeTest, StalledPeerTimesOutAndTheNextExchangeWorks) {
  // Three exchanges: one with a partial answer, one with none, one normal. Leftovers of the first
  // would show up in the second, which has to time out cleanly.
  LoopbackPeer peer(udp(), {{Act::kStall, Reply(1)}, {Act::kSilent, {}}, {Act::kAnswer, Reply(3)}});
  ASSERT_TRUE(peer.ok());
  ASSERT_RC(0, OpenAt(peer.port(), udp(), 300));

  Bytes received;
  ASSERT_RC(0, Send(Request()));
  // Over UDP the ten bytes are a datagram of their own, which no length field can match.
  EXPECT_RC(udp() ? PortFrameMalformed : PortResponseTimeout, Receive(&received));
  ASSERT_RC(0, Send(Request()));
  EXPECT_RC(PortResponseTimeout, Receive(&received));
  ASSERT_RC(0, Send(Request()));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(Reply(3), received);
}

TEST_P(PortExchangeTest, FrameLongerThanTheRoomIsRefusedWithoutWritingPastIt) {
  // The flood announces 65535 bytes of data against a room of 2040 and sends only 4000, so the
  // refusal has to come from the announced length and not from the end of the data.
  LoopbackPeer peer(udp(), {{Act::kFlood, Reply(1)}, {Act::kAnswer, Reply(2)}, {Act::kAnswer, Reply(3)}});
  ASSERT_TRUE(peer.ok());
  ASSERT_RC(0, OpenAt(peer.port(), udp()));

  Bytes received;
  ASSERT_RC(0, Send(Request()));
  EXPECT_RC(PortResponseTooLong, Receive(&received));
  EXPECT_TRUE(received.empty());

  // A sound frame, one byte longer than the room offered: the byte after the room stays.
  ASSERT_RC(0, Send(Request()));
  const int32_t room = static_cast<int32_t>(Reply(2).size()) - 1;
  // One guard byte lies behind the room. The reply would need exactly that byte, so a write of the
  // full frame would replace its 0xEE.
  Bytes area(static_cast<size_t>(room) + 1, 0xEE);
  int32_t length = room;
  EXPECT_RC(PortResponseTooLong, receive_(handle_, area.data(), &length));
  // On refusal the length comes back as 0 and not as the size that would have been needed.
  EXPECT_EQ(0, length);
  EXPECT_EQ(0xEE, area.back());

  ASSERT_RC(0, Send(Request()));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(Reply(3), received);
}

TEST_P(PortExchangeTest, CancelEndsAWaitInProgressOnce) {
  LoopbackPeer peer(udp(), {{Act::kSilent, {}}, {Act::kAnswer, Reply(2)}});
  ASSERT_TRUE(peer.ok());
  // A timeout of 60 s leaves the cancel as the only thing that can end the wait in reasonable
  // time.
  ASSERT_RC(0, OpenAt(peer.port(), udp(), 60000));

  ASSERT_RC(0, Send(Request()));
  std::thread canceler([&] {
    // Waits until the peer has the request, so the cancel belongs to this exchange. It can still
    // come shortly before Receive starts to wait, and must take effect then too.
    if (peer.WaitForRequests(1)) cancel_(handle_, 1);
  });
  Bytes received;
  EXPECT_RC(PortCanceled, Receive(&received));
  // Joined before the next exchange, so that no cancel can arrive late and hit that one.
  canceler.join();
  // The cancel was used up: the next exchange runs normally.
  ASSERT_RC(0, Send(Request()));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(Reply(2), received);
}

TEST_P(PortExchangeTest, MalformedLengthFieldIsRefused) {
  Bytes bad = Reply(1);
  if (binary()) {
    bad[7] = static_cast<uint8_t>(bad[7] + 2);  // announces two bytes more than the datagram
  } else {
    // 'G' stands among the four length digits at 14 to 17 and is not a hex digit, so the field has
    // no value at all.
    bad[15] = 'G';
  }
  LoopbackPeer peer(udp(), {{Act::kAnswer, bad}, {Act::kAnswer, Reply(2)}});
  ASSERT_TRUE(peer.ok());
  // The binary TCP run ends by timeout, so a short one is set.
  ASSERT_RC(0, OpenAt(peer.port(), udp(), 300));

  Bytes received;
  ASSERT_RC(0, Send(Request()));
  // Over TCP a binary length that is too large just means the rest has not come yet.
  EXPECT_RC(!udp() && binary() ? PortResponseTimeout : PortFrameMalformed, Receive(&received));
  ASSERT_RC(0, Send(Request()));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(Reply(2), received);
}

// Combines both flags into four runs, named TcpAscii, TcpBinary, UdpAscii and UdpBinary.
INSTANTIATE_TEST_SUITE_P(TransportsAndCodings, PortExchangeTest,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& param) {
                           return std::string(std::get<0>(param.param) ? "Udp" : "Tcp") +
                                  (std::get<1>(param.param) ? "Binary" : "Ascii");
                         });

TEST_F(PortModuleTest, PeerThatClosesGivesPeerClosedAndTheNextRequestReconnects) {
  // Both codings run on the same handle, which is closed at the end of each pass so that the next
  // one opens afresh against a new peer.
  for (bool binary : {false, true}) {
    LoopbackPeer peer(false, {{Act::kClose, {}}, {Act::kAnswer, WordResponse(binary, {7})}});
    ASSERT_TRUE(peer.ok());
    ASSERT_RC(0, OpenAt(peer.port(), false));
    Bytes received;
    ASSERT_RC(0, Send(ReadRequest(binary)));
    // The peer reads the whole request before it closes, so the send succeeds and the loss shows
    // only in the receive.
    EXPECT_RC(PortPeerClosed, Receive(&received));
    ASSERT_RC(0, Send(ReadRequest(binary)));
    ASSERT_RC(0, Receive(&received));
    EXPECT_EQ(WordResponse(binary, {7}), received);
    close_(handle_);
  }
}

TEST_F(PortModuleTest, UdpRequestsGoOutFromAFixedLocalPortWhenOneIsSet) {
  uint16_t localPort = 0;
  {
    // Binding port 0 finds a free port number; the end of the scope closes the probe, so that the
    // module can bind the same port.
    lx36net::Socket probe;
    ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::UdpOpen("127.0.0.1", 0, &probe, &localPort));
  }
  // A plain socket plays the peer here, because the test needs the sender's address, which
  // LoopbackPeer does not report.
  lx36net::Socket peer;
  uint16_t peerPort = 0;
  ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::UdpOpen("127.0.0.1", 0, &peer, &peerPort));
  Lx36PortRecordSet(record_, "127.0.0.1", peerPort, LX36PORT_PROTOCOL_UDP, 0, 2000, 2000, 0);
  Lx36PortRecordSetLocalPort(record_, localPort);
  ASSERT_RC(0, open_(handle_, record_));

  // The second pass shows that the fixed port is used again for a later request, not just for the
  // first.
  for (uint16_t tag : {1, 2}) {
    ASSERT_RC(0, Send(ReadRequest(true)));
    uint8_t request[64];
    size_t size = 0;
    lx36net::SocketAddress from;
    ASSERT_EQ(lx36net::NetStatus::kOk,
              lx36net::UdpReceiveFrom(peer, request, sizeof request, &size, &from, nullptr, 2000, nullptr));
    EXPECT_EQ(localPort, from.port);
    const Bytes reply = WordResponse(true, {tag});
    ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::UdpSendTo(peer, reply.data(), reply.size(), from));
    Bytes received;
    ASSERT_RC(0, Receive(&received));
    EXPECT_EQ(reply, received);
  }
}

TEST_F(PortModuleTest, OpenConnectsAndRefusesUnusableSettings) {
  lx36net::Socket closed;
  uint16_t freePort = 0;
  ASSERT_EQ(lx36net::NetStatus::kOk, lx36net::TcpBindClosed("127.0.0.1", 0, &closed, &freePort));
  EXPECT_RC(PortConnectRefused, OpenAt(freePort, false));

  Lx36PortRecordSet(record_, "127.0.0.1", freePort, /*protocol*/ 2, 0, 0, 0, 0);
  EXPECT_RC(PortArgumentInvalid, open_(handle_, record_));
  Lx36PortRecordSet(record_, "127.0.0.1", freePort, 0, /*framing*/ 3, 0, 0, 0);
  EXPECT_RC(PortArgumentInvalid, open_(handle_, record_));
  Lx36PortRecordSet(record_, nullptr, freePort, 0, 0, 0, 0, 0);
  std::memset(record_ + LX36PORT_REC_ADDRESS, 'x', LX36PORT_REC_ADDRESS_SIZE);  // no terminator
  EXPECT_RC(PortAddressInvalid, open_(handle_, record_));
  EXPECT_RC(PortArgumentInvalid, open_(handle_, nullptr));

  // Nothing opened: the exchange entries refuse.
  Bytes frame = ReadRequest(false);
  EXPECT_RC(PortNotOpen, Send(frame));
  Bytes received;
  EXPECT_RC(PortNotOpen, Receive(&received));
}

TEST_F(PortModuleTest, EntriesRefuseBadArgumentsAndServicesTheyDoNotOffer) {
  // The other arguments are valid in these calls, so only the null handle can cause the refusal.
  EXPECT_RC(PortHandleNull, open_(nullptr, record_));
  EXPECT_RC(PortHandleNull, send_(nullptr, record_, 1));
  int32_t length = 10;
  EXPECT_RC(PortHandleNull, receive_(nullptr, record_, &length));
  EXPECT_RC(PortHandleNull, cancel_(nullptr, 1));

  // The peer needs no script, since the bad arguments are refused before anything is sent.
  LoopbackPeer peer(false, {});
  ASSERT_TRUE(peer.ok());
  ASSERT_RC(0, OpenAt(peer.port(), false));
  EXPECT_RC(PortArgumentInvalid, send_(handle_, record_, -1));
  EXPECT_RC(PortArgumentInvalid, send_(handle_, nullptr, 5));
  length = 0;
  EXPECT_RC(PortArgumentInvalid, receive_(handle_, record_, &length));
  length = -3;
  EXPECT_RC(PortArgumentInvalid, receive_(handle_, record_, &length));
  // A negative length is refused and also set to 0, so a caller who uses it as a size afterwards
  // gets nothing.
  EXPECT_EQ(0, length);
  EXPECT_RC(PortArgumentInvalid, receive_(handle_, record_, nullptr));

  for (const char* name : {"ConnectCom", "DisconnectCom", "PollingResultClear"}) {
    // CloseFn is used for its shape only: one handle in, a code out. The entries must exist
    // because a host looks them up by name, even though they only answer PortUnsupported.
    auto entry = module_.Entry<CloseFn>(name);
    ASSERT_NE(nullptr, entry) << name;
    EXPECT_RC(PortUnsupported, entry(handle_)) << name;
  }
  for (const char* name : {"CommModemStatusGet", "CallBackRegist", "PollingReceive"}) {
    auto entry = module_.Entry<PollFn>(name);
    ASSERT_NE(nullptr, entry) << name;
    EXPECT_RC(PortUnsupported, entry(handle_, 0)) << name;
  }
  // Only its presence is checked; it is not called.
  ASSERT_NE(nullptr, module_.Entry<void*>("PollingReceiveResultGet"));
}

TEST_F(PortModuleTest, ConnectDisconnectAndPingReachThePeer) {
  LoopbackPeer peer(false, {{Act::kAnswer, WordResponse(false, {5})}});
  ASSERT_TRUE(peer.ok());
  ASSERT_RC(0, OpenAt(peer.port(), false));
  auto connect = module_.Entry<CloseFn>("Connect");
  auto disconnect = module_.Entry<CloseFn>("Disconnect");
  auto ping = module_.Entry<PingFn>("ICMPPingTest");
  ASSERT_TRUE(connect && disconnect && ping);
  EXPECT_RC(0, ping(handle_, 0, 500));
  // Steps are used up by requests and not by connections, so the single answer of the script is
  // still there after the reconnect.
  EXPECT_RC(0, disconnect(handle_));
  EXPECT_RC(0, connect(handle_));
  Bytes received;
  ASSERT_RC(0, Send(ReadRequest(false)));
  ASSERT_RC(0, Receive(&received));
  EXPECT_EQ(WordResponse(false, {5}), received);
}

TEST_F(PortModuleTest, TraceCallbackSeesEachFrameWithItsDirection) {
  LoopbackPeer peer(false, {{Act::kAnswer, WordResponse(true, {1})}});
  ASSERT_TRUE(peer.ok());
  TraceRecord trace;
  // The callback is set before the open and must stay in force through it.
  ASSERT_RC(0, setTrace_(handle_, CollectTrace, &trace));
  ASSERT_RC(0, OpenAt(peer.port(), false));
  Bytes received;
  ASSERT_RC(0, Send(ReadRequest(true)));
  ASSERT_RC(0, Receive(&received));
  // Exactly two entries: connecting adds none, and each frame is reported once and whole.
  ASSERT_EQ(2u, trace.frames.size());
  EXPECT_EQ(LX36PORT_TRACE_SENT, trace.frames[0].first);
  EXPECT_EQ(ReadRequest(true), trace.frames[0].second);
  EXPECT_EQ(LX36PORT_TRACE_RECEIVED, trace.frames[1].first);
  EXPECT_EQ(WordResponse(true, {1}), trace.frames[1].second);
}

TEST_F(PortModuleTest, EnvironmentSwitchPrintsEachFrameAsHexAndText) {
  LoopbackPeer peer(false, {{Act::kAnswer, WordResponse(false, {0xBEEF})}});
  ASSERT_TRUE(peer.ok());
  // The variable is set only around the open. The frames below are still printed after it is back
  // to "0", so the module reads it when it opens the port.
  SetTraceEnvironment("1");
  const uint32_t opened = OpenAt(peer.port(), false);
  SetTraceEnvironment("0");
  ASSERT_RC(0, opened);
  Bytes received;
  ::testing::internal::CaptureStderr();
  // The results are kept and checked only after the capture has ended, because a failing ASSERT in
  // between would leave stderr captured.
  const uint32_t sent = Send(ReadRequest(false));
  const uint32_t got = Receive(&received);
  const std::string text = ::testing::internal::GetCapturedStderr();
  ASSERT_RC(0, sent);
  ASSERT_RC(0, got);
  EXPECT_NE(std::string::npos, text.find("lx36port sent 42 bytes")) << text;
  // 18 characters up to the end of the length field and eight more, the last four of them being
  // the word BEEF.
  EXPECT_NE(std::string::npos, text.find("lx36port received 26 bytes")) << text;
  // The hex codes of "500000FF", the first eight characters of the request: 0x35 is '5', 0x30 is
  // '0' and 0x46 is 'F'.
  EXPECT_NE(std::string::npos, text.find(" 35 30 30 30 30 30 46 46")) << text;
  // The text column ends its line after 16 characters, so the first line of the request stops
  // here.
  EXPECT_NE(std::string::npos, text.find("  500000FF03FF0000\n")) << text;
  EXPECT_NE(std::string::npos, text.find("BEEF")) << text;
}

}  // namespace
