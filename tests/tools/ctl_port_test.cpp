// lx36ctl's port subcommands end to end: raw frames through DataSendReceive and port send
// through DataSend and DataReceive against a simulator served here (whose request log shows what
// arrived), and ping, port connect and port status against the embedded one.
#include <gtest/gtest.h>

#include "ctl_runner.h"
#include "ctl_test_support.h"

namespace lx36test {
namespace {

// The value of a JSON string member, or "" when out has none.
std::string JsonString(const std::string& out, const std::string& name) {
  std::string key = "\"" + name + "\":\"";
  size_t start = out.find(key);
  if (start == std::string::npos) return "";
  start += key.size();
  size_t end = out.find('"', start);
  return end == std::string::npos ? "" : out.substr(start, end - start);
}

std::string HexOf(const std::string& bytes) {
  std::string hex;
  for (unsigned char c : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof(pair), "%02X", c);
    hex += pair;
  }
  return hex;
}

// A batch read of one word (0401/0000), of D0 and of D32000, the device that answers C1E0.
const char kAsciiReadD0[] = "500000FF03FF000018001004010000D*0000000001";
const char kAsciiReadD32000[] = "500000FF03FF000018001004010000D*0320000001";
const std::vector<std::string> kBinaryReadD0 = {
    "50",           "00",         /*net*/ "00", /*pc*/ "FF", /*io*/ "FF",  "03",
    /*st*/ "00",    /*len*/ "0C", "00",
    /*timer*/ "10", "00",         /*cmd*/ "01", "04",        /*sub*/ "00", "00",
    /*D0*/ "00",    "00",         "00",         "A8",        /*n*/ "01",   "00"};
const std::vector<std::string> kBinaryReadD32000 = {
    "50",           "00", /*net*/ "00", /*pc*/ "FF", /*io*/ "FF",  "03", /*st*/ "00",
    /*len*/ "0C",   "00",
    /*timer*/ "10", "00", /*cmd*/ "01", "04",        /*sub*/ "00", "00", /*D32000*/ "00",
    "7D",           "00", "A8",         /*n*/ "01",  "00"};

std::string Joined(const std::vector<std::string>& bytes) {
  std::string text;
  for (const std::string& byte : bytes) text += byte;
  return text;
}

struct RawCase {
  std::vector<std::string> frame;  // the arguments after "raw"
  std::string sent;                // the bytes the controller must receive, in hexadecimal
  size_t endCodeAt;                // byte offset of the response's end code
  std::string endCode;             // its bytes, in hexadecimal
  std::string data;                // the data after it
};

// Each frame in the forms the coding takes: ASCII as its text or with --hex, binary as bytes or
// as one string. D0 holds 0x1234.
std::vector<RawCase> RawCases(bool ascii) {
  std::vector<RawCase> cases;
  if (ascii) {
    const std::string d0 = HexOf(kAsciiReadD0);
    cases.push_back({{kAsciiReadD0}, d0, 18, HexOf("0000"), HexOf("1234")});
    cases.push_back({{"--hex", d0}, d0, 18, HexOf("0000"), HexOf("1234")});
    cases.push_back({{kAsciiReadD32000}, HexOf(kAsciiReadD32000), 18, HexOf("C1E0"), ""});
  } else {
    const std::string d0 = Joined(kBinaryReadD0);
    cases.push_back({kBinaryReadD0, d0, 9, "0000", "3412"});
    cases.push_back({{d0}, d0, 9, "0000", "3412"});
    cases.push_back({kBinaryReadD32000, Joined(kBinaryReadD32000), 9, "E0C1", ""});
  }
  return cases;
}

class CtlPortTest : public ::testing::TestWithParam<const char*> {
 protected:
  static std::string coding() { return GetParam(); }
  static bool ascii() { return coding() == "--ascii"; }
};

// The frame goes out exactly as typed and the whole response comes back, in one call (raw) or
// two (port send): the driver adds no header and examines no end code, so a refusal is a
// response like any other (exit 0).
TEST_P(CtlPortTest, RawAndPortSendSendTheFrameAsTypedAndShowTheResponse) {
  HostedSimulator sim(ascii() ? lx36sim::Coding::kAscii : lx36sim::Coding::kBinary, false);
  ASSERT_TRUE(sim.started()) << sim.error();
  {
    std::lock_guard<std::mutex> lock(sim.controller().mutex());
    sim.controller().model().SetWord("D*", 0, 0x1234);
  }
  const std::vector<std::vector<std::string>> commands = {{"raw"}, {"port", "send"}};
  for (const std::vector<std::string>& command : commands) {
    for (const RawCase& c : RawCases(ascii())) {
      std::vector<std::string> args{"--json"};
      args.insert(args.end(), command.begin(), command.end());
      args.insert(args.end(), c.frame.begin(), c.frame.end());
      const size_t logged = sim.controller().LogSnapshot().size();
      CtlResult r = RunCtl(sim.Args(coding(), args));
      LX36_SKIP_IF_NOT_BUILT(r);
      ASSERT_EQ(kExitOk, r.exitCode) << command[0] << " " << c.sent << r.err;
      // One request per run, so an earlier run's frame cannot stand in for this one.
      std::vector<lx36sim::RequestRecord> log = sim.controller().LogSnapshot();
      ASSERT_EQ(logged + 1, log.size());
      EXPECT_EQ(c.sent, HexOf(std::string(log.back().raw.begin(), log.back().raw.end())));
      std::string response = JsonString(r.out, "hex");
      ASSERT_EQ(2 * c.endCodeAt + c.endCode.size() + c.data.size(), response.size()) << r.out;
      EXPECT_EQ(c.endCode, response.substr(2 * c.endCodeAt, c.endCode.size())) << r.out;
      EXPECT_EQ(c.data, response.substr(response.size() - c.data.size())) << r.out;
      EXPECT_TRUE(r.Has("\"sent\":" + std::to_string(c.sent.size() / 2) +
                        ",\"received\":" + std::to_string(response.size() / 2)))
          << r.out;
    }

    std::vector<std::string> args = command;
    args.emplace_back(ascii() ? kAsciiReadD0 : Joined(kBinaryReadD32000));
    CtlResult text = RunCtl(sim.Args(coding(), args));
    ASSERT_EQ(kExitOk, text.exitCode) << command[0] << text.err;
    if (ascii()) {
      EXPECT_TRUE(text.Has("sent 42 bytes, received 26 bytes")) << text.out;
      EXPECT_TRUE(text.Has("00000000  44 30 30 30 30 30 46 46  30 33 46 46 30 30 30 30  |D00000FF03FF0000|"))
          << text.out;
      EXPECT_TRUE(text.Has("text: D00000FF03FF00000800001234")) << text.out;
    } else {
      EXPECT_TRUE(text.Has("00000000  D0 00 00 FF FF 03 00 02  00 E0 C1")) << text.out;
    }
  }
}

// Connect and Disconnect both succeed on the opened unit; the reference port module offers no
// status word, which is not a communication failure.
TEST_P(CtlPortTest, PortConnectSucceedsAndPortStatusIsNotOffered) {
  CtlResult connect = RunCtl({"--json", coding(), "port", "connect"});
  ASSERT_EQ(kExitOk, connect.exitCode) << connect.err;
  EXPECT_TRUE(connect.Has("\"command\":\"port\",\"ok\":true,\"endpoint\":\"127.0.0.1:")) << connect.out;
  EXPECT_TRUE(connect.Has("/tcp\",\"connect\":0,\"disconnect\":0,\"embedded\":true}")) << connect.out;
  CtlResult text = RunCtl({coding(), "port", "connect"});
  EXPECT_EQ(kExitOk, text.exitCode) << text.err;
  EXPECT_TRUE(text.Has("/tcp: ok\nDisconnect: ok\n")) << text.out;

  CtlResult status = RunCtl({"--json", coding(), "port", "status"});
  EXPECT_EQ(kExitUnsupported, status.exitCode);
  EXPECT_TRUE(status.Has("\"operation\":\"PortStatusRead\"")) << status.out;
  EXPECT_TRUE(status.Has("\"name\":\"PortUnsupported\"")) << status.out;
  EXPECT_TRUE(status.ErrHas("PortStatusRead failed: PortUnsupported")) << status.err;
}

// The reference port module answers a ping with a TCP connection to the controller's address;
// over UDP it does not offer the check, which is not a communication failure.
TEST_P(CtlPortTest, PingAnswersOverTcpAndIsUnsupportedOverUdp) {
  for (const char* count : {"1", "3"}) {
    CtlResult r = RunCtl({"--json", coding(), "ping", count});
    LX36_SKIP_IF_NOT_BUILT(r);
    EXPECT_EQ(kExitOk, r.exitCode) << r.err;
    EXPECT_TRUE(r.Has(std::string("\"count\":") + count + ",\"endpoint\":\"127.0.0.1:")) << r.out;
    EXPECT_TRUE(r.Has("/tcp\",\"elapsedMs\":")) << r.out;
  }
  CtlResult text = RunCtl({coding(), "ping"});
  EXPECT_TRUE(text.Has("/tcp answers (count 1, ")) << text.out;

  CtlResult udp = RunCtl({"--json", coding(), "--udp", "ping"});
  EXPECT_EQ(kExitUnsupported, udp.exitCode);
  EXPECT_TRUE(udp.Has("\"name\":\"PortUnsupported\"")) << udp.out;
  EXPECT_TRUE(udp.ErrHas("EtherPingTest failed: PortUnsupported")) << udp.err;
}

INSTANTIATE_TEST_SUITE_P(Codings, CtlPortTest, ::testing::Values("--ascii", "--binary"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param + 2);
                         });

}  // namespace
}  // namespace lx36test
