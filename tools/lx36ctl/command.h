// What every subcommand gets: the global options, its own arguments, a session it opens once
// its arguments are known to be good, and the two ways of reporting (text or one JSON object).
#ifndef LX36CTL_COMMAND_H
#define LX36CTL_COMMAND_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host_names.h"

namespace lx36ctl {

class CommandContext {
 public:
  CommandContext(const GlobalOptions& options, std::string command, std::vector<std::string> args)
      : options_(options), command_(std::move(command)), args_(std::move(args)) {}

  const GlobalOptions& options() const { return options_; }
  bool json() const { return options_.json; }
  const std::string& command() const { return command_; }
  std::vector<std::string>& args() { return args_; }

  // Starts the session on first use; null after reporting why it could not start (the exit
  // code is then in setupExitCode()).
  Session* Connect();
  int setupExitCode() const { return setupExitCode_; }

  // Reports a bad command line (message, then the subcommand's usage) and returns kExitUsage.
  int UsageError(const std::string& message);
  // Reports a failed driver operation: the result code's name and meaning on stderr and, with
  // --json, an error object on stdout; a peer that closed or answered too long before any
  // response came gets a hint at the other coding ("hint" in JSON). Returns the exit code for
  // code. A non-empty input (the device or file the command was given) is named in the message
  // and as "input" in the error object, so a refused name says which argument it was.
  int OperationFailed(const std::string& operation, uint32_t code, const std::string& input = "");
  // What changes a real machine (its state, its devices, its files) needs --yes against a --host:
  // kExitOk when it may go ahead; otherwise reports "'COMMAND' what at HOST" and returns
  // kExitNeedsConfirmation.
  int ConfirmChange(const std::string& what);
  // Prints the JSON object of a successful command ("command" and "ok" are added first).
  void PrintJson(const JsonObject& body);
  // A failure object with its message and, when code is not 0 (a failed open), the same
  // "error" object a failed operation prints. Every object starts with "command" (left out
  // before a subcommand is known) and "ok", and ends with "embedded": true when the embedded
  // simulator serves.
  void PrintJsonError(const std::string& message, int exitCode, uint32_t code = 0);
  // code, hex, name, meaning and source of a result code.
  static JsonObject ErrorObject(uint32_t code);

  // Set by the demo, which runs several subcommands in one session and gathers their JSON
  // objects into its own.
  void ShareSession(Session* session) { shared_ = session; }
  void CaptureJson(std::vector<JsonObject>* sink) { capture_ = sink; }

 private:
  Session* OpenedSession() const;
  // "command" and "ok".
  void Begin(JsonObject* body, bool ok) const;
  // Adds "embedded" when the embedded simulator serves, then prints body as one line, or hands
  // it to the demo that gathers it.
  void Emit(JsonObject body);
  // The hint at the other coding for code, or "".
  std::string CodingHint(uint32_t code) const;

  const GlobalOptions& options_;
  std::string command_;
  std::vector<std::string> args_;
  std::unique_ptr<Session> session_;
  Session* shared_ = nullptr;
  std::vector<JsonObject>* capture_ = nullptr;
  int setupExitCode_ = 0;
};

using CommandFn = int (*)(CommandContext& context);

// A subcommand whose first argument names what it does (blocks read, port send) runs the
// matching function with the arguments after it; anything else is a usage error.
using SubcommandFn = int (*)(CommandContext& context, const std::vector<std::string>& args);
struct NamedSubcommand {
  const char* name;
  SubcommandFn run;
};
int RunNamedSubcommand(CommandContext& context, const std::vector<NamedSubcommand>& subcommands);
// 'read' or 'write' (buffer, module, blocks).
int RunReadOrWrite(CommandContext& context, SubcommandFn read, SubcommandFn write);

// A usage error naming the first of args when there is one; kExitOk otherwise.
int NoArguments(CommandContext& context, const std::vector<std::string>& args);

struct CommandInfo {
  const char* name;
  const char* usage;    // "read DEVICE COUNT"
  const char* summary;  // one line for the overview
  const char* details;  // the subcommand's --help text after the usage line
  CommandFn run;
  bool movesMachine;  // needs --yes against a --host
};

// Every subcommand, in the order the overview lists them.
const std::vector<CommandInfo>& Commands();
const CommandInfo* FindCommand(const std::string& name);

void PrintOverview(FILE* out);
void PrintCommandHelp(FILE* out, const CommandInfo& command);

// The subcommands, by family.
int RunRead(CommandContext& context);
int RunWrite(CommandContext& context);
int RunRandomRead(CommandContext& context);
int RunRandomWrite(CommandContext& context);
int RunBitOn(CommandContext& context);
int RunBitOff(CommandContext& context);
int RunMonitor(CommandContext& context);
int RunMonitorLimit(CommandContext& context);
int RunRun(CommandContext& context);
int RunStop(CommandContext& context);
int RunPause(CommandContext& context);
int RunReset(CommandContext& context);
int RunLatchClear(CommandContext& context);
int RunClock(CommandContext& context);
int RunIdentify(CommandContext& context);
int RunStatus(CommandContext& context);
int RunErrors(CommandContext& context);
int RunBuffer(CommandContext& context);
int RunModule(CommandContext& context);
int RunBlocks(CommandContext& context);
int RunCheck(CommandContext& context);
int RunRaw(CommandContext& context);
int RunPing(CommandContext& context);
int RunPort(CommandContext& context);
int RunDemo(CommandContext& context);
int RunGet(CommandContext& context);
int RunPut(CommandContext& context);
int RunCopy(CommandContext& context);
int RunHeader(CommandContext& context);
int RunHistory(CommandContext& context);
int RunFileList(CommandContext& context);
int RunFileDelete(CommandContext& context);
int RunFileAttribute(CommandContext& context);
int RunFileTouch(CommandContext& context);
int RunFileChange(CommandContext& context);
int RunFileResize(CommandContext& context);
int RunDriveArrange(CommandContext& context);
int RunProgram(CommandContext& context);
int RunParam(CommandContext& context);
int RunComments(CommandContext& context);
int RunInitial(CommandContext& context);
int RunReadTags(CommandContext& context);
int RunPoll(CommandContext& context);
int RunPlan(CommandContext& context);

}  // namespace lx36ctl

#endif
