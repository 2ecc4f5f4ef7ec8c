#include "sim_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

// POSIX leaves declaring environ to the program; some C libraries declare it as well.
extern char** environ;  // NOLINT(readability-redundant-declaration)

bool SimProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {program, "--port", "0"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(all.size() + 1);
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    pid_ = 0;
    return false;
  }
  FILE* lines = fdopen(out[0], "r");
  char line[160] = {};
  const bool read = std::fgets(line, sizeof line, lines) != nullptr;
  std::fclose(lines);
  const char* colon = read ? std::strrchr(line, ':') : nullptr;
  if (colon != nullptr) port_ = static_cast<uint16_t>(std::strtoul(colon + 1, nullptr, 10));
  return port_ != 0;
}

bool SimProcess::Stop() {
  if (pid_ == 0) return false;
  kill(pid_, SIGTERM);
  int status = 0;
  const bool ended = waitpid(pid_, &status, 0) == pid_;
  pid_ = 0;
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

SimProcess::~SimProcess() {
  if (pid_ != 0) Stop();
}

ProcessUse UseOf(pid_t pid) {
  ProcessUse use;
  std::ifstream status(pid == 0 ? std::string("/proc/self/status")
                                : "/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") status >> use.residentKiB;
    if (key == "Threads:") status >> use.threads;
  }
  return use;
}
