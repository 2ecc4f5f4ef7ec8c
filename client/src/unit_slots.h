// The few protected slots of the unit's operation table that the client calls itself, as a host
// that holds only the unit handle reaches them: the entry at the slot's number, in the platform's
// member calling convention (thiscall on 32-bit Windows), with the argument types the driver
// declares for it. They exist on the Telk classes only.
#ifndef LX36CLIENT_UNIT_SLOTS_H
#define LX36CLIENT_UNIT_SLOTS_H

#include <cstdint>
#include <cstring>

#if defined(_WIN32) && defined(__i386__)
#define LX36CLIENT_MEMBER __attribute__((thiscall))
#else
#define LX36CLIENT_MEMBER
#endif

namespace lx36client {

// 278: mode 1 locks, 0 unlocks the file of that number and 12-byte name field.
using CmdFileLockSlot = uint32_t(LX36CLIENT_MEMBER*)(void* unit, int32_t mode, int32_t drive,
                                                     const char* field, uint16_t fileNo);
// 279: the file's number and size.
using CmdFileSearchSlot = uint32_t(LX36CLIENT_MEMBER*)(void* unit, int32_t drive, const char* field,
                                                       uint16_t* fileNo, uint32_t* size);
// 281: the 12-byte name field of a name (extension from the name when extension is null).
using FileNameFormatSlot = uint32_t(LX36CLIENT_MEMBER*)(void* unit, const char* name, const char* extension,
                                                        char* field);
// 287: 1204/0001, the changes of the change pattern: new name (11 bytes), attribute, size.
using CmdFileModify1Slot = uint32_t(LX36CLIENT_MEMBER*)(void* unit, int32_t drive, uint16_t fileNo,
                                                        const char* field, uint8_t attribute,
                                                        uint16_t pattern, const char* newName, uint32_t size);

constexpr int kSlotCmdFileLock = 278;
constexpr int kSlotCmdFileSearch = 279;
constexpr int kSlotFileNameFormat = 281;
constexpr int kSlotCmdFileModify1 = 287;

// The entry of the unit's table at slot.
template <typename Entry>
Entry UnitSlot(void* unit, int slot) {
  void* const* table = *static_cast<void* const* const*>(unit);
  Entry entry = nullptr;
  std::memcpy(&entry, &table[slot], sizeof entry);
  return entry;
}

}  // namespace lx36client

#endif
