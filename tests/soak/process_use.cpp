/*
 * Reads the process's status file in /proc word by word and leaves a value at -1 if its label
 * never turns up.
 */
#include "process_use.h"

#include <fstream>
#include <string>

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
