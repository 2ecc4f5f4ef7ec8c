// lx36sim as a separate process, and what /proc tells of a process's resident memory and
// threads.
#ifndef LX36_TESTS_SOAK_SIM_PROCESS_H
#define LX36_TESTS_SOAK_SIM_PROCESS_H

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class SimProcess {
 public:
  // Starts program with the arguments (and --port 0) and reads the port from its first line.
  bool Start(const std::string& program, const std::vector<std::string>& arguments);
  // Ends it with SIGTERM; true when it exited with 0.
  bool Stop();
  ~SimProcess();
  pid_t pid() const { return pid_; }
  uint16_t port() const { return port_; }

 private:
  pid_t pid_ = 0;
  uint16_t port_ = 0;
};

struct ProcessUse {
  long residentKiB = -1;
  long threads = -1;
};

// pid 0: this process.
ProcessUse UseOf(pid_t pid);

#endif
