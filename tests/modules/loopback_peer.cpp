/*
 * Runs a scripted peer on one background thread, which takes requests from a loopback socket and
 * plays one script step for each. The constructor binds the socket and starts the thread; either
 * serving loop passes each request to Record, which stores it, wakes waiting tests and picks the
 * step. The request list is shared with the test thread and guarded by the mutex, while the script
 * stays unchanged once the thread runs. The stop flag ends the blocking socket calls, which lets
 * the destructor join the thread.
 */
#include "loopback_peer.h"

#include <chrono>
#include <utility>

using lx36net::NetStatus;

namespace {

const Step kDefaultStep{Act::kAnswer, WordResponse(false, {0})};

// Keeps the head of the reply but overwrites its length field with the largest value, 65535. A
// first byte of 0xD0 marks binary, with the length in bytes 7 and 8; otherwise the four hex digits
// at 14 to 17 become "FFFF". An ASCII reply must therefore have at least 18 characters.
Bytes FloodHead(const Bytes& reply) {
  Bytes flood = reply;
  if (!flood.empty() && flood[0] == 0xD0) {
    flood[7] = 0xFF;
    flood[8] = 0xFF;
  } else {
    for (int i = 14; i < 18; ++i) flood[static_cast<size_t>(i)] = 'F';
  }
  flood.resize(4000, 'A');
  return flood;
}

void Send(const lx36net::Socket& s, const Bytes& bytes) {
  lx36net::SendAll(s, bytes.data(), bytes.size(), 2000, nullptr);
}

}  // namespace

LoopbackPeer::LoopbackPeer(bool udp, std::vector<Step> script) : udp_(udp), script_(std::move(script)) {
  const NetStatus status = udp ? lx36net::UdpOpen("127.0.0.1", 0, &socket_, &port_)
                               : lx36net::TcpListen("127.0.0.1", 0, &socket_, &port_);
  if (status != NetStatus::kOk) {
    // Port 0 is what ok() reports as failure; no thread is started, so the destructor has nothing
    // to join.
    port_ = 0;
    return;
  }
  // Started last, when the socket and the script are in place, since the thread uses both at once.
  thread_ = std::thread([this] { udp_ ? ServeUdp() : ServeTcp(); });
}

LoopbackPeer::~LoopbackPeer() {
  // The flag must be set before the join, because the thread waits in its socket calls without a
  // time limit.
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

bool LoopbackPeer::WaitForRequests(size_t n) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Counts all requests since construction, so the call returns at once if n have already arrived.
  return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return requests_.size() >= n; });
}

std::vector<Bytes> LoopbackPeer::requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

const Step& LoopbackPeer::Record(const Bytes& request) {
  std::lock_guard<std::mutex> lock(mutex_);
  requests_.push_back(request);
  arrived_.notify_all();
  const size_t index = requests_.size() - 1;
  // The reference stays valid after the lock is released, since the script no longer changes. Past
  // its end the default step applies: with two steps, the third request has index 2 and gets a
  // plain answer.
  return index < script_.size() ? script_[index] : kDefaultStep;
}

// Reads exactly one request frame: the head up to the length field, then what it announces.
bool LoopbackPeer::ReadRequest(const lx36net::Socket& connection, Bytes* request) {
  auto readExact = [&](size_t count) {
    const size_t start = request->size();
    request->resize(start + count);
    size_t done = 0;
    while (done < count) {
      size_t got = 0;
      if (lx36net::ReceiveSome(connection, request->data() + start + done, count - done, &got, -1, &stop_) !=
          NetStatus::kOk) {
        return false;
      }
      done += got;
    }
    return true;
  };
  request->clear();
  if (!readExact(9)) return false;
  // Nine bytes are the whole binary head, length included. An ASCII head has 18 characters, so
  // nine more are read before its length digits at 14 to 17 can be parsed.
  const bool binary = (*request)[0] == 0x50;
  size_t length = 0;
  if (binary) {
    length = (*request)[7] | (static_cast<size_t>((*request)[8]) << 8);
  } else {
    if (!readExact(9)) return false;
    const std::string field(request->begin() + 14, request->begin() + 18);
    length = std::stoul(field, nullptr, 16);
  }
  return readExact(length);
}

void LoopbackPeer::ServeTcp() {
  lx36net::Socket held;  // the connection of a request answered late
  Bytes heldReply;
  while (!stop_.load()) {
    lx36net::Socket connection;
    if (lx36net::TcpAccept(socket_, -1, &stop_, &connection, nullptr) != NetStatus::kOk) return;
    Bytes request;
    while (ReadRequest(connection, &request)) {
      const Step& step = Record(request);
      // A held reply goes out before the new request is answered, so a client still listening on
      // the old connection would see it first.
      if (held.IsOpen()) {
        Send(held, heldReply);
        held.Close();
      }
      if (step.act == Act::kClose) break;
      if (step.act == Act::kLate) {
        // Moving the connection out keeps it open after the loop is left. The peer then goes back
        // to accepting, so the next request is read only if it comes over a new connection.
        held = std::move(connection);
        heldReply = step.reply;
        break;
      }
      switch (step.act) {
        case Act::kAnswer:
          Send(connection, step.reply);
          break;
        case Act::kAnswerInPieces:
          for (uint8_t byte : step.reply) Send(connection, Bytes{byte});
          break;
        case Act::kAnswerPlusStray: {
          Bytes both = step.reply;
          both.insert(both.end(), step.stray.begin(), step.stray.end());
          Send(connection, both);
          break;
        }
        case Act::kStall:
          // The reply in the script must have at least ten bytes.
          Send(connection, Bytes(step.reply.begin(), step.reply.begin() + 10));
          break;
        case Act::kFlood:
          Send(connection, FloodHead(step.reply));
          break;
        default:
          break;  // kSilent
      }
    }
  }
}

void LoopbackPeer::ServeUdp() {
  lx36net::SocketAddress heldAddress;
  Bytes heldReply;
  bool holding = false;
  // Larger than any UDP datagram, so a request is never cut and needs no reading by its length
  // field.
  Bytes buffer(65536);
  while (!stop_.load()) {
    size_t size = 0;
    lx36net::SocketAddress from;
    if (lx36net::UdpReceiveFrom(socket_, buffer.data(), buffer.size(), &size, &from, nullptr, -1, &stop_) !=
        NetStatus::kOk) {
      return;
    }
    const Step& step = Record(Bytes(buffer.begin(), buffer.begin() + static_cast<long>(size)));
    if (holding) {
      lx36net::UdpSendTo(socket_, heldReply.data(), heldReply.size(), heldAddress);
      holding = false;
    }
    const Bytes& reply = step.reply;
    switch (step.act) {
      case Act::kAnswer:
      case Act::kAnswerInPieces:
        lx36net::UdpSendTo(socket_, reply.data(), reply.size(), from);
        break;
      case Act::kAnswerPlusStray:
        lx36net::UdpSendTo(socket_, reply.data(), reply.size(), from);
        lx36net::UdpSendTo(socket_, step.stray.data(), step.stray.size(), from);
        break;
      case Act::kStall:
        lx36net::UdpSendTo(socket_, reply.data(), 10, from);
        break;
      case Act::kFlood: {
        const Bytes flood = FloodHead(reply);
        lx36net::UdpSendTo(socket_, flood.data(), flood.size(), from);
        break;
      }
      case Act::kLate:
        heldAddress = from;
        heldReply = reply;
        holding = true;
        break;
      default:
        break;  // kSilent, kClose
    }
  }
}
