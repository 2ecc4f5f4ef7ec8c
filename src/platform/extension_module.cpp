/*
 * Keeps module handles in a fixed table shared by the whole process, where null marks a free slot.
 * Unregistering leaves a hole that a later registration can fill.
 */
#include "platform/extension_module.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace lx36 {

namespace {

// One process holds few extension modules; a fixed table needs no allocation at load time.
constexpr size_t kMaxModules = 16;
void* registered[kMaxModules] = {};

}  // namespace

bool ExtensionModuleRegister(void* moduleHandle) {
  if (moduleHandle == nullptr) return false;
  // The whole table is searched before a slot is taken, since a hole may lie ahead of the existing
  // entry. Registering a handle twice thus keeps one entry, and one unregister removes it.
  for (void*& entry : registered) {
    if (entry == moduleHandle) return true;
  }
  for (void*& entry : registered) {
    if (entry == nullptr) {
      entry = moduleHandle;
      return true;
    }
  }
  return false;
}

void ExtensionModuleUnregister(void* moduleHandle) {
  for (void*& entry : registered) {
    if (entry == moduleHandle) entry = nullptr;
  }
}

bool ExtensionModuleIsRegistered(void* moduleHandle) {
  if (moduleHandle == nullptr) return false;
  return std::any_of(std::begin(registered), std::end(registered),
                     [moduleHandle](const void* entry) { return entry == moduleHandle; });
}

}  // namespace lx36
