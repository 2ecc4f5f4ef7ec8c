// demo: a short session in one connection: identify the controller, write a few words, read
// them back, set a bit and monitor the lot. Steps the unit class does not offer are noted and
// passed over.
#include <cstdio>

#include "command.h"
#include "host_names.h"

namespace lx36ctl {
namespace {

struct DemoStep {
  const char* title;
  const char* command;
  std::vector<std::string> args;
  CommandFn run;
};

}  // namespace

int RunDemo(CommandContext& context) {
  if (!context.args().empty()) {
    return context.UsageError("takes no arguments");
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  if (!context.json()) {
    std::printf("lx36ctl demo: %s unit (%s coding) talking to %s%s\n",
                UnitClassName(context.options().unitClass), CodingName(context.options().coding),
                session->Endpoint().c_str(), session->embedded() ? ", the embedded simulator" : "");
  }
  const std::vector<DemoStep> steps = {
      {"identify the controller", "identify", {}, RunIdentify},
      {"write D100..D102", "write", {"D100", "1234", "5678", "0x1F"}, RunWrite},
      {"read them back", "read", {"D100", "3"}, RunRead},
      {"switch M0 on", "bit-on", {"M0"}, RunBitOn},
      {"monitor D100, D101, D102 and M0",
       "monitor",
       {"D100", "D101", "D102", "M0", "--repeat", "3", "--interval", "200"},
       RunMonitor},
  };
  std::vector<JsonObject> results;
  int exitCode = kExitOk;
  int stepsDone = 0;
  for (const DemoStep& step : steps) {
    if (!context.json()) std::printf("\n== %s: lx36ctl %s ==\n", step.title, step.command);
    std::fflush(stdout);
    CommandContext stepContext(context.options(), step.command, step.args);
    stepContext.ShareSession(session);
    stepContext.CaptureJson(&results);
    int stepExit = step.run(stepContext);
    if (stepExit == kExitUnsupported) {
      if (!context.json())
        std::printf(
            "(the unit answers ErrUnsupported: not offered by this class or not built yet; going on)\n");
      continue;
    }
    if (stepExit != kExitOk) {
      exitCode = stepExit;
      break;
    }
    ++stepsDone;
  }
  // A unit that offers none of the steps has shown nothing.
  if (exitCode == kExitOk && stepsDone == 0) exitCode = kExitUnsupported;
  if (context.json()) {
    JsonObject body;
    body.Add("endpoint", session->Endpoint()).Add("embedded", session->embedded()).Add("steps", results);
    if (exitCode == kExitOk) {
      context.PrintJson(body);
    } else {
      JsonObject failed;
      failed.Add("command", "demo")
          .Add("ok", false)
          .Append(body)
          .Add("exitCode", static_cast<int64_t>(exitCode));
      std::printf("%s\n", failed.Text().c_str());
    }
  }
  return exitCode;
}

}  // namespace lx36ctl
