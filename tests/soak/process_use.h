// What /proc tells of a process's resident memory and threads.
#ifndef LX36_TESTS_SOAK_PROCESS_USE_H
#define LX36_TESTS_SOAK_PROCESS_USE_H

#include <sys/types.h>

struct ProcessUse {
  long residentKiB = -1;
  long threads = -1;
};

// pid 0: this process.
ProcessUse UseOf(pid_t pid);

#endif
