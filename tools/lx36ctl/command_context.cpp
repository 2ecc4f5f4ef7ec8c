/*
 * Gives the subcommands their session, their error and result reports, and the dispatch on a first
 * argument. Connect opens a session on demand and keeps it for later calls. Messages for people go
 * to stderr, while JSON objects go to stdout or, when CaptureJson has set a sink, into that
 * vector. The reporting methods return the exit code, which a subcommand passes on as its own
 * result.
 */
#include <cstdio>

#include "command.h"
#include "exit_codes.h"
#include "result_text.h"

namespace lx36ctl {

Session* CommandContext::Connect() {
  if (shared_ != nullptr) return shared_;
  if (session_ != nullptr) return session_.get();
  // Held locally until Start succeeds, so after a failure session_ is still null and a later
  // Connect tries again with a new Session.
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
  session_ = std::move(session);
  return session_.get();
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

int CommandContext::OperationFailed(const std::string& operation, uint32_t code) {
  std::string sentence = ResultSentence(code);
  std::fprintf(stderr, "lx36ctl %s: %s failed: %s\n", command_.c_str(), operation.c_str(), sentence.c_str());
  int exitCode = ExitCodeForResult(code);
  // Builds its own object because it names the operation, where PrintJsonError carries a message.
  if (json()) {
    JsonObject body;
    body.Add("command", command_)
        .Add("ok", false)
        .Add("operation", operation)
        .Add("error", ErrorObject(code))
        .Add("exitCode", static_cast<int64_t>(exitCode));
    if (capture_ != nullptr) {
      capture_->push_back(body);
    } else {
      std::printf("%s\n", body.Text().c_str());
    }
  }
  return exitCode;
}

int CommandContext::ConfirmChange(const std::string& what) {
  // An empty host is the simulator, so nothing real changes and no --yes is needed.
  if (options_.host.empty() || options_.yes) return kExitOk;
  const std::string message =
      "'" + command_ + "' " + what + " at " + options_.host + "; add --yes to go ahead";
  std::fprintf(stderr, "lx36ctl: %s\n", message.c_str());
  PrintJsonError(message, kExitNeedsConfirmation);
  return kExitNeedsConfirmation;
}

// Does not look at json() itself; callers test it first, or the object would be printed in text
// mode too.
void CommandContext::PrintJson(const JsonObject& body) {
  JsonObject full;
  full.Add("command", command_).Add("ok", true).Append(body);
  if (capture_ != nullptr) {
    capture_->push_back(full);
  } else {
    std::printf("%s\n", full.Text().c_str());
  }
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
  body.Add("command", command_.empty() ? std::string("demo") : command_)
      .Add("ok", false)
      .Add("message", message);
  // Code 0 means there is no driver result behind the failure, as with a usage error, so "error"
  // is left out.
  if (code != 0) body.Add("error", ErrorObject(code));
  body.Add("exitCode", static_cast<int64_t>(exitCode));
  if (capture_ != nullptr) {
    capture_->push_back(body);
  } else {
    std::printf("%s\n", body.Text().c_str());
  }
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
