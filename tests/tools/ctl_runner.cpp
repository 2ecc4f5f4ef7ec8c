#include "ctl_runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#if defined(_WIN32)
#include <windows.h>

#include <cctype>
#include <cstring>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lx36test {
namespace {

#if !defined(_WIN32)
std::string Quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}
#endif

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

#if defined(_WIN32)
namespace {

// One argument as the started program's C runtime splits its command line again: quoted, the
// backslashes before a quote doubled and the quote escaped.
std::string CommandLineArgument(const std::string& arg) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

// This process's environment with the settings ("NAME=value") put in place of the same names,
// as a block for CreateProcessA.
std::string EnvironmentBlock(const std::vector<std::string>& settings) {
  auto nameOf = [](const std::string& setting) {
    std::string name = setting.substr(0, setting.find('=', 1));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
  };
  std::string block;
  char* own = GetEnvironmentStringsA();
  for (const char* entry = own; entry != nullptr && *entry != '\0'; entry += std::strlen(entry) + 1) {
    const std::string name = nameOf(entry);
    bool replaced = false;
    for (const std::string& setting : settings) replaced = replaced || nameOf(setting) == name;
    if (!replaced) block.append(entry).push_back('\0');
  }
  if (own != nullptr) FreeEnvironmentStringsA(own);
  for (const std::string& setting : settings) block.append(setting).push_back('\0');
  block.push_back('\0');
  return block;
}

// Runs the program straight through CreateProcess, with no cmd.exe between (one process less to
// start under Wine, and no shell quoting): stdout through a pipe, stderr into errPath. A start
// the system refuses is tried again, since the program never ran; the last refusal is reported
// in err.
void RunDirect(const std::string& programPath, const std::vector<std::string>& args,
               const std::vector<std::string>& environment, const std::string& errPath, CtlResult* result) {
  std::string commandLine = CommandLineArgument(programPath);
  for (const std::string& arg : args) commandLine += " " + CommandLineArgument(arg);
  std::string block = EnvironmentBlock(environment);
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readOut = nullptr;
  HANDLE writeOut = nullptr;
  if (!CreatePipe(&readOut, &writeOut, &inherited, 0)) return;
  SetHandleInformation(readOut, HANDLE_FLAG_INHERIT, 0);
  HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE in = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = writeOut;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  bool started = false;
  DWORD refusal = 0;
  for (int attempt = 0; attempt < 5 && !started; ++attempt) {
    if (attempt > 0) Sleep(200 * attempt);
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, &block[0], nullptr, &startup,
                             &process) != 0;
    if (!started) refusal = GetLastError();
  }
  // Only the child holds the write ends now: the pipe ends when it does.
  CloseHandle(writeOut);
  CloseHandle(err);
  CloseHandle(in);
  if (started) {
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(readOut, buffer, sizeof buffer, &n, nullptr) && n > 0) result->out.append(buffer, n);
    // Lines as a reader in text mode sees them, as a script on the same host would.
    std::string& out = result->out;
    for (size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at)) out.erase(at, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) result->exitCode = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(readOut);
  if (!started)
    result->err = "could not start " + programPath + ": system error " + std::to_string(refusal) + "\n";
}

}  // namespace
#endif

CtlResult RunProgram(const std::string& programPath, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment) {
  CtlResult result;
  std::string errPath = TempPath();
#if defined(_WIN32)
  RunDirect(programPath, args, environment, errPath, &result);
  if (!result.err.empty()) {
    std::remove(errPath.c_str());
    return result;
  }
#else
  std::string command;
  for (const std::string& setting : environment) command += setting + " ";
  command += Quoted(programPath);
  for (const std::string& arg : args) command += " " + Quoted(arg);
  command += " 2>" + Quoted(errPath);
  // The shell gives the redirection of stderr; every argument is quoted above.
  FILE* pipe = popen(command.c_str(), "r");  // NOLINT(cert-env33-c)
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.out.append(buffer, n);
  int status = pclose(pipe);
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
