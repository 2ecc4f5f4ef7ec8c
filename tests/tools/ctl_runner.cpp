#include "ctl_runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include <process.h>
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

std::string ProgramPath() {
  const char* dir = std::getenv("LX36_MODULE_DIR");
  std::string path = dir != nullptr ? std::string(dir) + "/" : std::string("./");
#if defined(_WIN32)
  return path + "lx36ctl.exe";
#else
  return path + "lx36ctl";
#endif
}

std::string TempPath() {
#if defined(_WIN32)
  char name[L_tmpnam];
  return std::tmpnam(name) != nullptr ? std::string(name) : std::string("lx36ctl_err.txt");
#else
  char pattern[] = "/tmp/lx36ctl_test_XXXXXX";
  int fd = mkstemp(pattern);
  if (fd >= 0) close(fd);
  return pattern;
#endif
}

}  // namespace

CtlResult RunCtl(const std::vector<std::string>& args,
                 const std::vector<std::string>& environment) {
  CtlResult result;
  std::string errPath = TempPath();
  std::string command;
#if defined(_WIN32)
  for (const std::string& setting : environment) command += "set " + setting + "&& ";
#else
  for (const std::string& setting : environment) command += setting + " ";
#endif
  command += Quoted(ProgramPath());
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " 2>" + Quoted(errPath);
  FILE* pipe = popen(command.c_str(), "r");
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
  std::ifstream err(errPath, std::ios::binary);
  std::stringstream text;
  text << err.rdbuf();
  result.err = text.str();
  std::remove(errPath.c_str());
  return result;
}

}  // namespace lx36test
