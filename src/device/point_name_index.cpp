/*
 * Maps names to positions in an open-addressing table with linear probing. Reserve must succeed
 * first; Find and Insert then share SlotFor, which returns either the name's slot or the empty one
 * where it belongs.
 */
#include "device/point_name_index.h"

#include <cstring>
#include <new>

namespace lx36 {
namespace {

// FNV-1a over the name's bytes.
size_t HashOf(const char* name) {
  uint64_t hash = 14695981039346656037u;
  for (const char* c = name; *c != '\0'; ++c) hash = (hash ^ static_cast<uint8_t>(*c)) * 1099511628211u;
  return static_cast<size_t>(hash);
}

}  // namespace

bool PointNameIndex::Reserve(int64_t capacity) {
  // At most half full, so a probe always meets an empty slot.
  size_t size = 2;
  // Capacity 3 gives 8 slots (2, 4, 8); a power of two lets the mask wrap the probe.
  while (static_cast<int64_t>(size) < 2 * capacity) {
    if (size > SIZE_MAX / 2 / sizeof(Slot)) return false;
    size *= 2;
  }
  slots_.reset(new (std::nothrow) Slot[size]);
  if (!slots_) return false;
  mask_ = size - 1;
  room_ = capacity;
  return true;
}

PointNameIndex::Slot* PointNameIndex::SlotFor(const char* name) const {
  if (!slots_) return nullptr;
  for (size_t i = HashOf(name) & mask_;; i = (i + 1) & mask_) {
    Slot& slot = slots_[i];
    if (slot.name == nullptr || std::strcmp(slot.name, name) == 0) return &slot;
  }
}

int64_t* PointNameIndex::Find(const char* name) const {
  Slot* slot = SlotFor(name);
  return slot != nullptr && slot->name != nullptr ? &slot->position : nullptr;
}

bool PointNameIndex::Insert(const char* name, int64_t position) {
  Slot* slot = SlotFor(name);
  if (slot == nullptr) return false;
  // A duplicate keeps its first position and uses no room, so it succeeds even in a full index.
  if (slot->name != nullptr) return true;
  if (room_ == 0) return false;
  --room_;
  *slot = {name, position};
  return true;
}

}  // namespace lx36
