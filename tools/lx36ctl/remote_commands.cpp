// Remote operations: run, stop, pause, reset, latch-clear. The record always goes with the
// request, so the driver's own checks of mode and clear mode apply to what the user typed.
#include <cstdio>

#include "command.h"
#include "host_names.h"

namespace lx36ctl {
namespace {

using RemoteFn = decltype(&::RemoteRun);

// Describes one operation for RunRemote. The two flags decide which options it accepts and which
// values its JSON output repeats.
struct RemoteRequest {
  const char* operation;
  const char* done;  // what the text output says on success
  bool takesMode;
  bool takesClear;
};

// Shared body of the five commands. entry selects the member of the driver table to call, so each
// operation passed here has to share the signature of RemoteRun.
int RunRemote(CommandContext& context, const RemoteRequest& request, RemoteFn DriverApi::*entry) {
  auto& args = context.args();
  std::string text;
  std::string error;
  int64_t mode = 1;
  int64_t clear = 0;
  // When takesMode is false, the && stops before TakeOptionValue, so --mode stays in args and is
  // refused below as an unexpected argument. The same holds for --clear.
  if (request.takesMode && TakeOptionValue(&args, "--mode", &text, &error) &&
      !ParseInteger(text, 0, 0xFFFFFFFFLL, &mode)) {
    return context.UsageError("--mode needs a number (1 or 3), not '" + text + "'");
  }
  if (request.takesClear && TakeOptionValue(&args, "--clear", &text, &error) &&
      !ParseInteger(text, -2147483648LL, 2147483647LL, &clear)) {
    return context.UsageError("--clear needs a number (0, 1 or 2), not '" + text + "'");
  }
  if (!error.empty()) return context.UsageError(error);
  if (!args.empty()) return context.UsageError("unexpected argument '" + args[0] + "'");

  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  // The braces zero the whole record first. Operations that take no options still send the
  // defaults, mode 1 and clear mode 0.
  RemoteOperationRecord record{};
  record.size = sizeof(RemoteOperationRecord);
  // The parse ranges match the types cast to here, so no value is altered; a mode such as 7 is
  // passed on for the driver to judge.
  record.mode = static_cast<uint32_t>(mode);
  record.clearMode = static_cast<int32_t>(clear);
  uint32_t rc = (session->api().*entry)(session->unit(), &record);
  if (rc != 0) return context.OperationFailed(request.operation, rc);
  if (context.json()) {
    JsonObject body;
    body.Add("operation", request.operation);
    if (request.takesMode) body.Add("mode", mode);
    if (request.takesClear) body.Add("clearMode", clear);
    context.PrintJson(body);
  } else {
    std::printf("%s\n", request.done);
  }
  return kExitOk;
}

}  // namespace

int RunRun(CommandContext& context) {
  return RunRemote(context, {"RemoteRun", "controller set to RUN", true, true}, &DriverApi::RemoteRun);
}

int RunStop(CommandContext& context) {
  return RunRemote(context, {"RemoteStop", "controller set to STOP", false, false}, &DriverApi::RemoteStop);
}

// Takes a mode but no clear mode, so --clear is refused here.
int RunPause(CommandContext& context) {
  return RunRemote(context, {"RemotePause", "controller set to PAUSE", true, false}, &DriverApi::RemotePause);
}

int RunReset(CommandContext& context) {
  return RunRemote(context, {"RemoteReset", "controller reset", false, false}, &DriverApi::RemoteReset);
}

int RunLatchClear(CommandContext& context) {
  return RunRemote(context, {"RemoteLatchClear", "latched devices cleared", false, false},
                   &DriverApi::RemoteLatchClear);
}

}  // namespace lx36ctl
