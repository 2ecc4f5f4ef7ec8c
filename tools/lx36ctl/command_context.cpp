#include <cstdio>

#include "command.h"
#include "host_names.h"
#include "lx36port/port_tcp.h"

namespace lx36ctl {

Session* CommandContext::Connect() {
  if (shared_ != nullptr) return shared_;
  if (session_ != nullptr) return session_.get();
  auto session = std::make_unique<Session>(options_);
  std::string message;
  uint32_t result = 0;
  int exitCode = session->Start(&message, &result);
  if (exitCode != kExitOk) {
    std::fprintf(stderr, "lx36ctl: %s\n", message.c_str());
    PrintJsonError(message, exitCode, result);
    setupExitCode_ = exitCode;
    return nullptr;
  }
  if (session->embedded()) {
    std::fprintf(
        stderr,
        "lx36ctl: no --host or --port: the embedded simulator serves at %s (%s coding, a new one each "
        "run)\n",
        session->Endpoint().c_str(), CodingName(options_.coding));
  }
  session_ = std::move(session);
  return session_.get();
}

Session* CommandContext::OpenedSession() const { return shared_ != nullptr ? shared_ : session_.get(); }

void CommandContext::Emit(JsonObject body) {
  // The demo's own object says it for the steps it gathers.
  const Session* session = OpenedSession();
  if (capture_ == nullptr && session != nullptr && session->embedded()) body.Add("embedded", true);
  if (capture_ != nullptr) {
    capture_->push_back(std::move(body));
  } else {
    std::printf("%s\n", body.Text().c_str());
  }
}

void CommandContext::Begin(JsonObject* body, bool ok) const {
  if (!command_.empty()) body->Add("command", command_);
  body->Add("ok", ok);
}

std::string CommandContext::CodingHint(uint32_t code) const {
  const Session* session = OpenedSession();
  if (session == nullptr || session->framesReceived() != 0) return "";
  if (code != PortPeerClosed && code != PortResponseTooLong) return "";
  const bool ascii = options_.coding == Coding::kAscii;
  return std::string("the peer may speak ") + (ascii ? "binary" : "ASCII") + " coding: try " +
         (ascii ? "--binary" : "--ascii");
}

int CommandContext::UsageError(const std::string& message) {
  std::fprintf(stderr, "lx36ctl %s: %s\n", command_.c_str(), message.c_str());
  // An unknown command name has no usage line to show, but the message and exit code are the same.
  if (const CommandInfo* info = FindCommand(command_)) {
    std::fprintf(stderr, "usage: lx36ctl [options] %s\n", info->usage);
  }
  std::fprintf(stderr, "(lx36ctl %s --help explains)\n", command_.c_str());
  PrintJsonError(message, kExitUsage);
  return kExitUsage;
}

int CommandContext::OperationFailed(const std::string& operation, uint32_t code, const std::string& input) {
  std::string sentence = ResultSentence(code);
  const std::string target = input.empty() ? "" : " for '" + input + "'";
  std::fprintf(stderr, "lx36ctl %s: %s failed%s: %s\n", command_.c_str(), operation.c_str(), target.c_str(),
               sentence.c_str());
  const std::string hint = CodingHint(code);
  if (!hint.empty()) std::fprintf(stderr, "lx36ctl: hint: %s\n", hint.c_str());
  int exitCode = ExitCodeForResult(code);
  if (json()) {
    JsonObject body;
    Begin(&body, false);
    JsonObject error = ErrorObject(code);
    if (!input.empty()) error.Add("input", input);
    body.Add("operation", operation).Add("error", error);
    if (!hint.empty()) body.Add("hint", hint);
    body.Add("exitCode", static_cast<int64_t>(exitCode));
    Emit(std::move(body));
  }
  return exitCode;
}

int CommandContext::ConfirmChange(const std::string& what) {
  if (UsesEmbeddedSimulator(options_) || options_.yes) return kExitOk;
  const std::string message =
      "'" + command_ + "' " + what + " at " + TargetHost(options_) + "; add --yes to go ahead";
  std::fprintf(stderr, "lx36ctl: %s\n", message.c_str());
  PrintJsonError(message, kExitNeedsConfirmation);
  return kExitNeedsConfirmation;
}

void CommandContext::PrintJson(const JsonObject& body) {
  JsonObject full;
  Begin(&full, true);
  full.Append(body);
  Emit(std::move(full));
}

JsonObject CommandContext::ErrorObject(uint32_t code) {
  ResultText text = DescribeResult(code);
  JsonObject error;
  // Widening from unsigned keeps high codes positive: 0xFFFFFFFF is written as 4294967295, not -1.
  error.Add("code", static_cast<int64_t>(code))
      .Add("hex", Hex32(code))
      .Add("name", text.name)
      .Add("meaning", text.meaning)
      .Add("source", text.source);
  return error;
}

void CommandContext::PrintJsonError(const std::string& message, int exitCode, uint32_t code) {
  if (!json()) return;
  JsonObject body;
  Begin(&body, false);
  body.Add("message", message);
  if (code != 0) body.Add("error", ErrorObject(code));
  body.Add("exitCode", static_cast<int64_t>(exitCode));
  Emit(std::move(body));
}

int RunNamedSubcommand(CommandContext& context, const std::vector<NamedSubcommand>& subcommands) {
  std::string expected;
  for (size_t i = 0; i < subcommands.size(); ++i) {
    // Separators go before each name but the first: three names give "'a', 'b' or 'c'", two give
    // "'a' or 'b'".
    expected += std::string(i == 0                        ? ""
                            : i + 1 == subcommands.size() ? " or "
                                                          : ", ") +
                "'" + subcommands[i].name + "'";
  }
  auto& args = context.args();
  if (args.empty()) return context.UsageError("expects " + expected);
  // The function gets a copy without its own name, while context.args() still holds the full list.
  std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const NamedSubcommand& subcommand : subcommands) {
    if (args[0] == subcommand.name) return subcommand.run(context, rest);
  }
  return context.UsageError("expects " + expected + ", not '" + args[0] + "'");
}

int RunReadOrWrite(CommandContext& context, SubcommandFn read, SubcommandFn write) {
  return RunNamedSubcommand(context, {{"read", read}, {"write", write}});
}

int NoArguments(CommandContext& context, const std::vector<std::string>& args) {
  // A caller goes on when this returns kExitOk and otherwise returns the code, as the error is
  // already reported.
  return args.empty() ? kExitOk : context.UsageError("unexpected argument '" + args[0] + "'");
}

}  // namespace lx36ctl
