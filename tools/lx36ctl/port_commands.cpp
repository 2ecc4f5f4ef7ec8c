// The port itself: raw sends the host's own frame and shows what comes back (DataSendReceive;
// the driver adds no header and examines no end code), ping checks that the controller's
// address answers (EtherPingTest).
#include <chrono>
#include <cstdio>

#include "command.h"
#include "exit_codes.h"
#include "text_output.h"

namespace lx36ctl {
namespace {

// The room offered for the response; the driver bounds what it receives by its frame buffer.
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

}  // namespace

int RunRaw(CommandContext& context) {
  auto& args = context.args();
  // A binary frame can only be written in hexadecimal; an ASCII frame is its own text.
  bool hex = TakeFlag(&args, "--hex") || context.options().coding == Coding::kBinary;
  if (args.empty()) return context.UsageError("needs a frame");
  std::vector<uint8_t> frame;
  if (hex) {
    for (const std::string& arg : args) {
      if (!AppendHexBytes(arg, &frame)) {
        return context.UsageError("'" + arg + "' is not whole bytes in hexadecimal (50 00 or 5000)");
      }
    }
  } else {
    if (args.size() != 1) {
      return context.UsageError(
          "takes the frame text as one argument (quote it), or hexadecimal bytes after --hex");
    }
    frame.assign(args[0].begin(), args[0].end());
  }
  if (frame.empty()) return context.UsageError("the frame is empty");
  if (frame.size() > kMaxFrame) {
    return context.UsageError("a frame has at most " + std::to_string(kMaxFrame) + " bytes");
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();

  std::vector<uint8_t> response(kReceiveRoom);
  auto received = static_cast<int32_t>(response.size());
  uint32_t rc = session->api().DataSendReceive(session->unit(), static_cast<int32_t>(frame.size()),
                                               frame.data(), &received, response.data());
  if (rc != 0) return context.OperationFailed("DataSendReceive", rc);
  // Only what was received, and never more than was offered.
  const size_t count = received > 0 ? static_cast<size_t>(received) : 0;
  response.resize(count < kReceiveRoom ? count : kReceiveRoom);

  if (context.json()) {
    std::vector<uint16_t> byteValues(response.begin(), response.end());
    context.PrintJson(JsonObject()
                          .Add("sent", static_cast<int64_t>(frame.size()))
                          .Add("received", static_cast<int64_t>(response.size()))
                          .Add("hex", HexText(response))
                          .Add("bytes", byteValues)
                          .Add("text", std::string(response.begin(), response.end())));
    return kExitOk;
  }
  std::printf("sent %zu bytes, received %zu bytes\n", frame.size(), response.size());
  PrintHexDump(stdout, 0, response);
  std::printf("text: %s\n", PrintableText(response.data(), response.size()).c_str());
  return kExitOk;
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
