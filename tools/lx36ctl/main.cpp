// lx36ctl: the command-line host of the lx36ether driver.
#include <cstdio>
#include <string>

#include "command.h"
#include "host_names.h"

#ifndef LX36CTL_VERSION
// Used when the build defines no version.
#define LX36CTL_VERSION "unknown"
#endif

namespace lx36ctl {
namespace {

// --json anywhere among the arguments: a command line too broken to parse still answers in JSON.
bool AsksForJson(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--") break;
    if (std::string(argv[i]) == "--json") return true;
  }
  return false;
}

int Main(int argc, char** argv) {
  GlobalOptions options;
  std::string error;
  if (!ParseGlobalOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "lx36ctl: %s\n(lx36ctl --help lists the options)\n", error.c_str());
    options.json = AsksForJson(argc, argv);
    CommandContext(options, "", {}).PrintJsonError(error, kExitUsage);
    return kExitUsage;
  }
  if (options.version) {
    std::printf("lx36ctl %s\n", LX36CTL_VERSION);
    return kExitOk;
  }
  std::string name = options.command.empty() ? "demo" : options.command;
  if (name == "help") {
    if (options.args.empty()) {
      PrintOverview(stdout);
      return kExitOk;
    }
    name = options.args[0];
    options.args.clear();
    options.help = true;
  }
  const CommandInfo* command = FindCommand(name);
  if (command == nullptr) {
    const std::string message = "unknown subcommand '" + name + "'";
    std::fprintf(stderr, "lx36ctl: %s\n(lx36ctl --help lists them)\n", message.c_str());
    CommandContext(options, "", {}).PrintJsonError(message, kExitUsage);
    return kExitUsage;
  }
  // --help and --yes may also follow the subcommand.
  if (TakeFlag(&options.args, "--help") || TakeFlag(&options.args, "-h")) options.help = true;
  if (TakeFlag(&options.args, "--yes")) options.yes = true;
  if (options.help) {
    if (options.command.empty()) {
      PrintOverview(stdout);
    } else {
      PrintCommandHelp(stdout, *command);
    }
    return kExitOk;
  }
  CommandContext context(options, name, options.args);
  if (command->movesMachine) {
    const int confirmed = context.ConfirmChange("changes the state or the devices of the controller");
    if (confirmed != kExitOk) return confirmed;
  }
  return command->run(context);
}

}  // namespace
}  // namespace lx36ctl

int main(int argc, char** argv) { return lx36ctl::Main(argc, argv); }
