#ifndef LX36_PLATFORM_WORKING_STORAGE_H
#define LX36_PLATFORM_WORKING_STORAGE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace lx36 {

// Working storage of one call, released on every path. Null when memory ran out (or the count
// is beyond what can be allocated); callers answer ErrNoMemory.
template <typename T>
std::unique_ptr<T[]> AllocateStorage(int64_t count) {
  if (count < 0 || static_cast<uint64_t>(count) > SIZE_MAX / sizeof(T)) return nullptr;
  return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<size_t>(count == 0 ? 1 : count)]);
}

}  // namespace lx36

#endif
