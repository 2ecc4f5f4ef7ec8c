// Changes to one file's directory entry (attribute, size, time and date: 1204 with subcommand
// 0002, 0001 or 0000, each between a lock and an unlock) and its deletion (1205, no lock).
#ifndef LX36_FILES_FILE_INFORMATION_H
#define LX36_FILES_FILE_INFORMATION_H

#include <cstdint>

#include "files/file_slots.h"

namespace lx36 {

// FileInformationChange1: attribute, time and date words and size (1 or more) at once.
uint32_t FileEntryChange(FileSlots& unit, int32_t drive, const char* name, int32_t type, uint32_t timeWord,
                         uint32_t dateWord, uint32_t attribute, int32_t size);
// FileInformationChange2: the attribute byte.
uint32_t FileAttributeChange(FileSlots& unit, int32_t drive, const char* name, int32_t type,
                             uint32_t attribute);
// FileInformationChange3: the size (1 or more).
uint32_t FileSizeChange(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t size);
// FileInformationChange4: the time and date, each value masked to its field.
uint32_t FileTimeChange(FileSlots& unit, int32_t drive, const char* name, int32_t type, int32_t year,
                        int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second);
// FileDelete: search, then deletion by the number found (no lock).
uint32_t FileRemove(FileSlots& unit, int32_t drive, const char* name, int32_t type);

}  // namespace lx36

#endif
