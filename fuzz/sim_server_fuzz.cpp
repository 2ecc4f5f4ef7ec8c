// The simulator's TCP server takes any byte stream: several frames, frames in pieces, garbage
// between them. It answers, or closes the connection, and never crashes or hangs; a peer that
// has said all it has to say always sees the connection end. The first byte picks the coding;
// the rest is pieces, each behind a one-byte length, sent one after another on one connection
// (the server may see them joined or apart). One server per coding serves every input, so
// later inputs meet the state earlier ones left, as a long session does.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "lx36net/socket.h"
#include "lx36sim/controller.h"
#include "lx36sim/server.h"

namespace {

struct Served {
  lx36sim::Controller controller;
  lx36sim::Server server{controller};
  explicit Served(lx36sim::Coding coding) : controller(coding) {
    controller.SetLogLimit(64);
    lx36sim::ServerOptions options;
    options.readTimeoutMs = 200;  // a piece that never completes a frame ends the connection soon
    if (!server.Start(options)) std::abort();
  }
};

// Kept for the life of the process: the servers' threads outlive any one input.
Served& ServerFor(bool binary) {
  static auto* ascii = new Served(lx36sim::Coding::kAscii);
  static auto* bin = new Served(lx36sim::Coding::kBinary);
  return binary ? *bin : *ascii;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Served& served = ServerFor((data[0] & 1) != 0);
  lx36net::Socket c;
  if (lx36net::TcpConnect("127.0.0.1", served.server.port(), 5000, nullptr, &c) != lx36net::NetStatus::kOk) {
    std::abort();
  }
  size_t at = 1;
  while (at < size) {
    const size_t length = data[at++];
    const size_t take = length < size - at ? length : size - at;
    // The server may close the connection at any piece (a frame too long, say); that is an answer.
    if (lx36net::SendAll(c, data + at, take, 5000, nullptr) != lx36net::NetStatus::kOk) break;
    at += take;
  }
  lx36net::ShutdownSend(c);
  // Everything sent, the server answers what was whole and ends the connection.
  uint8_t scrap[4096];
  for (;;) {
    size_t got = 0;
    const lx36net::NetStatus r = lx36net::ReceiveSome(c, scrap, sizeof scrap, &got, 10000, nullptr);
    if (r == lx36net::NetStatus::kTimeout) std::abort();  // the server hangs
    if (r != lx36net::NetStatus::kOk) break;
  }
  return 0;
}

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  const std::string read = "500000FF03FF000018001004010000D*0001000003";
  const std::string regist =
      "500000FF03FF000020001008010000"
      "0200"
      "D*000100"
      "W*000010";
  const std::string monitor = "500000FF03FF00000C001008020000";
  std::vector<std::vector<uint8_t>> seeds;
  auto session = [&seeds](uint8_t coding, const std::vector<std::string>& pieces) {
    std::vector<uint8_t> seed = {coding};
    for (const std::string& piece : pieces) {
      seed.push_back(static_cast<uint8_t>(piece.size()));
      seed.insert(seed.end(), piece.begin(), piece.end());
    }
    seeds.push_back(seed);
  };
  session(0, {read, read});                                              // two frames
  session(0, {read.substr(0, 7), read.substr(7, 20), read.substr(27)});  // one frame in pieces
  session(0, {regist, monitor, monitor + read});                         // frames joined
  session(0, {read, "garbage!", read});                                  // garbage between frames
  session(0, {read.substr(0, 30)});                                      // a frame never completed
  session(0, {"500000FF03FF00FFFF"});                                    // announces too much
  const std::string binaryRead = {'\x50', '\x00', '\x00', '\xFF', '\xFF', '\x03', '\x00',
                                  '\x0C', '\x00', '\x10', '\x00', '\x01', '\x04', '\x00',
                                  '\x00', '\x64', '\x00', '\x00', '\xA8', '\x03', '\x00'};
  session(1, {binaryRead, binaryRead});
  session(1, {binaryRead.substr(0, 5), binaryRead.substr(5)});
  session(1, {binaryRead, "\xFF\xFF\xFF", binaryRead});
  return seeds;
}
