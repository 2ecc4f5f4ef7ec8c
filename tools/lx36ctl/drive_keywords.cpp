#include "drive_keywords.h"

#include <cstdio>
#include <cstdlib>

#include "host_names.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace lx36ctl {
namespace {

// Reads one line from the terminal with echo off; false when there is no terminal.
bool AskWithoutEcho(const std::string& prompt, std::string* answer) {
#ifdef _WIN32
  // CONIN$ reaches the console even when standard input is redirected.
  HANDLE in = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                          nullptr);
  if (in == INVALID_HANDLE_VALUE) return false;
  DWORD mode = 0;
  if (!GetConsoleMode(in, &mode)) {
    CloseHandle(in);
    return false;
  }
  std::fprintf(stderr, "%s", prompt.c_str());
  SetConsoleMode(in, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
  char buffer[64];
  DWORD got = 0;
  const BOOL ok = ReadFile(in, buffer, sizeof buffer, &got, nullptr);
  // The saved mode goes back before the result is looked at, so a failed read does not leave the
  // console without echo.
  SetConsoleMode(in, mode);
  CloseHandle(in);
  std::fprintf(stderr, "\n");
  if (!ok) return false;
  *answer = Trimmed(std::string(buffer, got).substr(0, std::string(buffer, got).find('\n')));
  return true;
#else
  FILE* tty = std::fopen("/dev/tty", "r+");
  if (tty == nullptr) return false;
  const int fd = fileno(tty);
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) {
    std::fclose(tty);
    return false;
  }
  termios quiet = saved;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  std::fprintf(tty, "%s", prompt.c_str());
  // The prompt has to leave the buffer before the read on the same stream starts.
  std::fflush(tty);
  // TCSAFLUSH also discards what was typed before echo went off; on the way back it drops the rest
  // of a line longer than the buffer.
  tcsetattr(fd, TCSAFLUSH, &quiet);
  char buffer[64] = {};
  const bool ok = std::fgets(buffer, sizeof buffer, tty) != nullptr;
  tcsetattr(fd, TCSAFLUSH, &saved);
  // The user's Enter was not echoed, so the line break is written here.
  std::fprintf(tty, "\n");
  std::fclose(tty);
  if (!ok) return false;
  std::string line(buffer);
  *answer = Trimmed(line.substr(0, line.find('\n')));
  return true;
#endif
}

// Reports on stderr and as a JSON error, then returns the code so that a caller can report and
// leave in one statement.
int Problem(CommandContext& context, const std::string& message, int exitCode) {
  std::fprintf(stderr, "lx36ctl %s: %s\n", context.command().c_str(), message.c_str());
  context.PrintJsonError(message, exitCode);
  return exitCode;
}

}  // namespace

int ApplyDriveKeywords(CommandContext& context, Session& session, const std::vector<int32_t>& drives) {
  DriveKeywords keywords;
  std::string error;
  if (!GatherDriveKeywords(context.options(), &keywords, &error)) return Problem(context, error, kExitUsage);
  if (context.options().keywordAsk) {
    for (int32_t drive : drives) {
      if (keywords.count(drive) != 0) continue;
      std::string answer;
      if (!AskWithoutEcho("keyword for drive " + std::to_string(drive) + ": ", &answer)) {
        return Problem(context, "--keyword-ask needs a terminal to ask on", kExitUsage);
      }
      keywords[drive] = answer;
    }
  }
  int32_t drive = 0;
  if (const uint32_t rc = SetDriveKeywords(session.client(), keywords, &drive)) {
    return context.OperationFailed("KeywordSetting for drive " + std::to_string(drive), rc);
  }
  return kExitOk;
}

}  // namespace lx36ctl
