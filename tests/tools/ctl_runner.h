// Runs the built lx36ctl as a child process, as a user or a script would, and hands back its
// exit code, stdout and stderr.
#ifndef LX36_TESTS_TOOLS_CTL_RUNNER_H
#define LX36_TESTS_TOOLS_CTL_RUNNER_H

#include <string>
#include <vector>

namespace lx36test {

struct CtlResult {
  int exitCode = -1;
  std::string out;
  std::string err;

  bool Has(const std::string& text) const { return out.find(text) != std::string::npos; }
  bool ErrHas(const std::string& text) const { return err.find(text) != std::string::npos; }
};

// lx36ctl from LX36_MODULE_DIR (the bin folder the tests run in), with args as given and the
// environment settings ("NAME=value") added.
CtlResult RunCtl(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// The same with the program at programPath.
CtlResult RunProgram(const std::string& programPath, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment = {});
std::string CtlProgramPath();

// The exit codes lx36ctl documents.
constexpr int kExitOk = 0, kExitUsage = 2, kExitSetup = 3, kExitCommunication = 4, kExitControllerRefused = 5,
              kExitRequestRefused = 6, kExitUnsupported = 7, kExitNeedsConfirmation = 8;

}  // namespace lx36test

#endif
