// Keeps what the process holds (drive keywords above all) out of core files and debuggers.
#ifndef LX36CLIENT_SRC_CORE_DUMP_MARK_H
#define LX36CLIENT_SRC_CORE_DUMP_MARK_H

namespace lx36client {

// Marks the process not dumpable for the rest of its life (Linux: prctl(PR_SET_DUMPABLE, 0));
// nothing elsewhere.
void KeepOutOfCoreDumps();

}  // namespace lx36client

#endif
