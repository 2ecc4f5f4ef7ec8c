#include "host_call.h"

#if defined(_WIN32) && defined(__i386__)

#include <cstring>

// cdecl: (entry, object, words, count, drift). The words are pushed last first, so the first
// lies lowest, as the host's compiler lays out an argument list; the stack pointer is restored
// from a saved copy whatever the callee popped.
extern "C" uint32_t Lx36TestThiscall(const void* entry, void* object, const uint32_t* words, uint32_t count,
                                     int32_t* drift);
asm(R"(
  .text
  .globl _Lx36TestThiscall
_Lx36TestThiscall:
  pushl %ebp
  movl %esp, %ebp
  pushl %esi
  pushl %edi
  pushl %ebx
  movl 16(%ebp), %esi
  movl 20(%ebp), %ecx
  movl %esp, %edi
1:
  testl %ecx, %ecx
  jz 2f
  decl %ecx
  pushl (%esi,%ecx,4)
  jmp 1b
2:
  movl 12(%ebp), %ecx
  call *8(%ebp)
  movl %esp, %edx
  subl %edi, %edx
  movl %edi, %esp
  movl 24(%ebp), %ecx
  movl %edx, (%ecx)
  popl %ebx
  popl %edi
  popl %esi
  popl %ebp
  ret
)");

namespace lx36test {

HostCallResult HostThiscall(void* unit, int slot, const std::vector<uint32_t>& words) {
  const void* const* table = nullptr;
  std::memcpy(&table, unit, sizeof table);
  HostCallResult result{0, 0};
  result.eax = Lx36TestThiscall(table[slot], unit, words.data(), static_cast<uint32_t>(words.size()),
                                &result.stackDrift);
  return result;
}

}  // namespace lx36test

#endif
