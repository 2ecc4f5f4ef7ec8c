#ifndef LX36_DEVICE_POINT_NAME_INDEX_H
#define LX36_DEVICE_POINT_NAME_INDEX_H

#include <cstddef>
#include <cstdint>
#include <memory>

namespace lx36 {

// A fixed-capacity hash index from point names to a position, allocated once per call, so that
// looking a name up costs the same however many points the call has gathered. The names are not
// copied: each must stay alive, unchanged, as long as the index is used.
class PointNameIndex {
 public:
  // Room for capacity names; false when memory ran out.
  bool Reserve(int64_t capacity);
  // The position held for name, or null when name was never inserted.
  int64_t* Find(const char* name) const;
  // Holds position for name unless name is already held; false when the index is full.
  bool Insert(const char* name, int64_t position);

 private:
  struct Slot {
    const char* name = nullptr;
    int64_t position = 0;
  };
  Slot* SlotFor(const char* name) const;

  std::unique_ptr<Slot[]> slots_;
  size_t mask_ = 0;
  int64_t room_ = 0;
};

}  // namespace lx36

#endif
