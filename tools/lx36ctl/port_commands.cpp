// The port itself: raw sends the host's own frame and shows what comes back (DataSendReceive;
// the driver adds no header and examines no end code), ping checks that the controller's
// address answers (EtherPingTest), and port reaches the port module through the unit: its
// connection (Connect, Disconnect), its status word (PortStatusRead) and a frame sent and
// received in two calls (DataSend, DataReceive).
#include <chrono>
#include <cstdio>
#include <utility>

#include "command.h"
#include "host_names.h"
#include "text_output.h"

namespace lx36ctl {
namespace {

// The room offered for the response. raw: the driver bounds what it receives by its frame buffer;
// port send: the unit offers this room to the port module as it stands.
constexpr size_t kReceiveRoom = 4096;
// The longest frame taken from the command line; the driver itself refuses one longer than its
// frame buffer.
constexpr size_t kMaxFrame = 4096;

constexpr int64_t kMaxPingCount = 32767;

// Appends the bytes that text writes as pairs of hexadecimal digits ("50", "500000FF").
bool AppendHexBytes(const std::string& text, std::vector<uint8_t>* bytes) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    int64_t value;
    if (!ParseInteger("0x" + text.substr(i, 2), 0, 0xFF, &value)) return false;
    bytes->push_back(static_cast<uint8_t>(value));
  }
  return true;
}

std::string HexText(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t byte : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof(pair), "%02X", byte);
    text += pair;
  }
  return text;
}

// The frame of raw and port send: with ASCII coding the frame text as one argument, with --hex
// (always with binary coding) hexadecimal bytes in one or more arguments. False after reporting
// a bad frame, with the exit code in *failure.
bool ParseFrame(CommandContext& context, std::vector<std::string> args, std::vector<uint8_t>* frame,
                int* failure) {
  // A binary frame can only be written in hexadecimal; an ASCII frame is its own text.
  bool hex = TakeFlag(&args, "--hex") || context.options().coding == Coding::kBinary;
  if (args.empty()) {
    *failure = context.UsageError("needs a frame");
    return false;
  }
  if (hex) {
    for (const std::string& arg : args) {
      if (!AppendHexBytes(arg, frame)) {
        *failure = context.UsageError("'" + arg + "' is not whole bytes in hexadecimal (50 00 or 5000)");
        return false;
      }
    }
  } else {
    if (args.size() != 1) {
      *failure = context.UsageError(
          "takes the frame text as one argument (quote it), or hexadecimal bytes after --hex");
      return false;
    }
    frame->assign(args[0].begin(), args[0].end());
  }
  if (frame->empty()) {
    *failure = context.UsageError("the frame is empty");
    return false;
  }
  if (frame->size() > kMaxFrame) {
    *failure = context.UsageError("a frame has at most " + std::to_string(kMaxFrame) + " bytes");
    return false;
  }
  return true;
}

// Shows the response to a frame of sent bytes: the first received bytes of response, the count
// the driver reported.
int ReportResponse(CommandContext& context, size_t sent, std::vector<uint8_t> response, int32_t received) {
  // Only what was received, and never more than was offered.
  const size_t count = received > 0 ? static_cast<size_t>(received) : 0;
  response.resize(count < response.size() ? count : response.size());

  if (context.json()) {
    std::vector<uint16_t> byteValues(response.begin(), response.end());
    context.PrintJson(JsonObject()
                          .Add("sent", static_cast<int64_t>(sent))
                          .Add("received", static_cast<int64_t>(response.size()))
                          .Add("hex", HexText(response))
                          .Add("bytes", byteValues)
                          .Add("text", std::string(response.begin(), response.end())));
    return kExitOk;
  }
  std::printf("sent %zu bytes, received %zu bytes\n", sent, response.size());
  PrintHexDump(stdout, 0, response);
  std::printf("text: %s\n", PrintableText(response.data(), response.size()).c_str());
  return kExitOk;
}

// port connect: the port module's connection made and dropped on the opened unit.
int PortConnect(CommandContext& context, const std::vector<std::string>& args) {
  if (int bad = NoArguments(context, args)) return bad;
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  const uint32_t connected = session->api().Connect(session->unit());
  if (connected != 0) return context.OperationFailed("Connect", connected);
  if (!context.json()) std::printf("Connect to %s: ok\n", session->Endpoint().c_str());
  const uint32_t disconnected = session->api().Disconnect(session->unit());
  if (disconnected != 0) return context.OperationFailed("Disconnect", disconnected);
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("endpoint", session->Endpoint())
                          .Add("connect", static_cast<int64_t>(connected))
                          .Add("disconnect", static_cast<int64_t>(disconnected)));
  } else {
    std::printf("Disconnect: ok\n");
  }
  return kExitOk;
}

// port status: the word the port module writes for its line status.
int PortStatus(CommandContext& context, const std::vector<std::string>& args) {
  if (int bad = NoArguments(context, args)) return bad;
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  uint32_t word = 0;
  uint32_t rc = session->api().PortStatusRead(session->unit(), reinterpret_cast<intptr_t>(&word));
  if (rc != 0) return context.OperationFailed("PortStatusRead", rc);
  if (context.json()) {
    context.PrintJson(JsonObject().Add("status", static_cast<int64_t>(word)).Add("statusHex", Hex32(word)));
  } else {
    std::printf("port status %s\n", Hex32(word).c_str());
  }
  return kExitOk;
}

// port send: raw's frame in two calls; the unit hands the host's own buffers to the port module.
int PortSend(CommandContext& context, const std::vector<std::string>& args) {
  std::vector<uint8_t> frame;
  int failure = kExitOk;
  if (!ParseFrame(context, args, &frame, &failure)) return failure;
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  uint32_t rc = session->api().DataSend(session->unit(), static_cast<int32_t>(frame.size()), frame.data());
  if (rc != 0) return context.OperationFailed("DataSend", rc);
  std::vector<uint8_t> response(kReceiveRoom);
  auto received = static_cast<int32_t>(response.size());
  rc = session->api().DataReceive(session->unit(), &received, response.data());
  if (rc != 0) return context.OperationFailed("DataReceive", rc);
  return ReportResponse(context, frame.size(), std::move(response), received);
}

}  // namespace

int RunRaw(CommandContext& context) {
  std::vector<uint8_t> frame;
  int failure = kExitOk;
  if (!ParseFrame(context, context.args(), &frame, &failure)) return failure;
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();

  std::vector<uint8_t> response(kReceiveRoom);
  auto received = static_cast<int32_t>(response.size());
  uint32_t rc = session->api().DataSendReceive(session->unit(), static_cast<int32_t>(frame.size()),
                                               frame.data(), &received, response.data());
  if (rc != 0) return context.OperationFailed("DataSendReceive", rc);
  return ReportResponse(context, frame.size(), std::move(response), received);
}

int RunPort(CommandContext& context) {
  return RunNamedSubcommand(context, {{"connect", PortConnect}, {"status", PortStatus}, {"send", PortSend}});
}

int RunPing(CommandContext& context) {
  auto& args = context.args();
  if (args.size() > 1) return context.UsageError("unexpected argument '" + args[1] + "'");
  int64_t count = 1;
  if (args.size() == 1 && !ParseInteger(args[0], 1, kMaxPingCount, &count)) {
    return context.UsageError("the count must be 1 to " + std::to_string(kMaxPingCount) + ", not '" +
                              args[0] + "'");
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();

  auto start = std::chrono::steady_clock::now();
  uint32_t rc = session->api().EtherPingTest(session->unit(), 0, 0, 0, 0, static_cast<int32_t>(count));
  auto elapsed =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  if (rc != 0) return context.OperationFailed("EtherPingTest", rc);
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("count", count)
                          .Add("endpoint", session->Endpoint())
                          .Add("elapsedMs", static_cast<int64_t>(elapsed)));
  } else {
    std::printf("%s answers (count %lld, %lld ms)\n", session->Endpoint().c_str(),
                static_cast<long long>(count), static_cast<long long>(elapsed));
  }
  return kExitOk;
}

}  // namespace lx36ctl
