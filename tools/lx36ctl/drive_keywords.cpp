/*
 * Gathers drive keywords into one map and hands its entries to the driver ahead of a file
 * operation. The file and the environment variable both go through ParseDriveKeywords into the
 * same map, so the order of those two calls decides which one wins. The terminal comes last and
 * fills only the gaps. The first source that cannot be read or parsed ends the run of steps before
 * the driver has been given a keyword.
 */
#include "drive_keywords.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "exit_codes.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace lx36ctl {
namespace {

constexpr char kEnvironmentName[] = "LX36_KEYWORDS";

std::string Trimmed(const std::string& text) {
  // Carriage returns count as blanks, so a file with CRLF line ends parses like one with plain
  // line ends.
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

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

bool ParseDriveKeywords(const std::string& text, std::map<int32_t, std::string>* keywords,
                        std::string* error) {
  size_t entry = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(",\n", start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    item = Trimmed(item.substr(0, item.find('#')));
    // Must move on before the test below, or an empty item would be scanned forever.
    start = end + 1;
    if (item.empty()) continue;
    // Blank items are not counted: in "0=12,,7=34" the drive 7 is reported as entry 2.
    ++entry;
    const size_t equals = item.find('=');
    int64_t drive = 0;
    if (equals == std::string::npos || !ParseInteger(Trimmed(item.substr(0, equals)), 0, 4, &drive)) {
      *error = "keyword entry " + std::to_string(entry) + " is not DRIVE=DIGITS with a drive from 0 to 4";
      return false;
    }
    (*keywords)[static_cast<int32_t>(drive)] = Trimmed(item.substr(equals + 1));
  }
  return true;
}

int ApplyDriveKeywords(CommandContext& context, Session& session, const std::vector<int32_t>& drives) {
  std::map<int32_t, std::string> keywords;
  std::string error;
  const std::string& path = context.options().keywordFile;
  if (!path.empty()) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Problem(context, "cannot read the keyword file '" + path + "'", kExitUsage);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!ParseDriveKeywords(text, &keywords, &error)) {
      return Problem(context, "the keyword file '" + path + "': " + error, kExitUsage);
    }
  }
  if (const char* value = std::getenv(kEnvironmentName)) {
    if (!ParseDriveKeywords(value, &keywords, &error)) {
      return Problem(context, std::string(kEnvironmentName) + ": " + error, kExitUsage);
    }
  }
  if (context.options().keywordAsk) {
    for (int32_t drive : drives) {
      // A drive already given by the file or the variable is not asked for again.
      if (keywords.count(drive) != 0) continue;
      std::string answer;
      if (!AskWithoutEcho("keyword for drive " + std::to_string(drive) + ": ", &answer)) {
        return Problem(context, "--keyword-ask needs a terminal to ask on", kExitUsage);
      }
      keywords[drive] = answer;
    }
  }
  constexpr int32_t kSet = 4;
  // Goes through the whole map in ascending drive order, not just the drives asked for. The first
  // refusal stops it, and the settings made before that are not undone.
  for (const auto& entry : keywords) {
    const uint32_t rc = session.api().KeywordSetting(session.unit(), kSet, entry.first, entry.second.c_str());
    if (rc != 0)
      return context.OperationFailed("KeywordSetting for drive " + std::to_string(entry.first), rc);
  }
  return kExitOk;
}

}  // namespace lx36ctl
