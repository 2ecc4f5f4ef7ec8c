// Calls a slot of a unit's table as a 32-bit Windows host built with the platform's own compiler
// does: the words pushed right to left, the object in ECX, the callee popping its arguments.
#ifndef LX36_TESTS_UNIT_HOST_CALL_H
#define LX36_TESTS_UNIT_HOST_CALL_H

#include <cstdint>
#include <vector>

namespace lx36test {

struct HostCallResult {
  uint32_t eax;
  // The stack pointer after the call less the one before the pushes: 0 when the callee popped
  // exactly the words the host pushed.
  int32_t stackDrift;
};

#if defined(_WIN32) && defined(__i386__)
HostCallResult HostThiscall(void* unit, int slot, const std::vector<uint32_t>& words);
#endif

}  // namespace lx36test

#endif
