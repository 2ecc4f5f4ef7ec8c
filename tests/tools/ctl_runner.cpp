#include "ctl_runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#define popen _popen
#define pclose _pclose
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lx36test {
namespace {

std::string Quoted(const std::string& arg) {
#if defined(_WIN32)
  return "\"" + arg + "\"";
#else
  std::string out = "'";
  for (char c : arg) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
#endif
}

#if defined(_WIN32)
// The folder of this test program, which lx36ctl.exe shares.
std::string ProgramFolder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, length < MAX_PATH ? length : 0);
  size_t cut = text.find_last_of("\\/");
  return cut == std::string::npos ? std::string(".") : text.substr(0, cut);
}

std::string ProgramPath() { return ProgramFolder() + "\\lx36ctl.exe"; }

// A new empty file in the system's temporary folder, never in the program folder.
std::string TempPath() {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  DWORD length = GetTempPathA(MAX_PATH, folder);
  if (length == 0 || length >= MAX_PATH || GetTempFileNameA(folder, "lxc", 0, path) == 0)
    return "lx36ctl_err.txt";
  return path;
}
#else
std::string ProgramPath() {
  const char* dir = std::getenv("LX36_MODULE_DIR");
  return (dir != nullptr ? std::string(dir) : std::string(".")) + "/lx36ctl";
}

std::string TempPath() {
  char pattern[] = "/tmp/lx36ctl_test_XXXXXX";
  int fd = mkstemp(pattern);
  if (fd >= 0) close(fd);
  return pattern;
}
#endif

}  // namespace

std::string CtlProgramPath() { return ProgramPath(); }

CtlResult RunCtl(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  return RunProgram(ProgramPath(), args, environment);
}

CtlResult RunProgram(const std::string& programPath, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment) {
  CtlResult result;
  std::string errPath = TempPath();
  std::string command;
#if defined(_WIN32)
  for (const std::string& setting : environment) command += "set " + setting + "&& ";
#else
  for (const std::string& setting : environment) command += setting + " ";
#endif
  command += Quoted(programPath);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " 2>" + Quoted(errPath);
#if defined(_WIN32)
  // cmd.exe drops the first and the last quote of a line that starts with one.
  command = "\"" + command + "\"";
#endif
  // The shell gives the redirection of stderr on both hosts; every argument is quoted above.
  FILE* pipe = popen(command.c_str(), "r");  // NOLINT(cert-env33-c)
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.out.append(buffer, n);
  int status = pclose(pipe);
#if defined(_WIN32)
  result.exitCode = status;
#else
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
  {
    // Closed before the file is removed: Windows removes no file that is open.
    std::ifstream err(errPath, std::ios::binary);
    std::stringstream text;
    text << err.rdbuf();
    result.err = text.str();
  }
  std::remove(errPath.c_str());
  return result;
}

}  // namespace lx36test
