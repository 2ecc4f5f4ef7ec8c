#include "core_dump_mark.h"

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace lx36client {

void KeepOutOfCoreDumps() {
#if defined(__linux__)
  // Not dumpable also makes /proc/PID/mem and ptrace refuse other processes of the same user.
  (void)prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
}

}  // namespace lx36client
