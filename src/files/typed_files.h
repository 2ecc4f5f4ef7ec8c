// The typed file operations: FileRead and FileWrite with a fixed file type (the parameter file,
// device comments, device initial values), and DriveArrange, the exported form of 1207.
#ifndef LX36_FILES_TYPED_FILES_H
#define LX36_FILES_TYPED_FILES_H

#include <cstdint>

#include "files/file_slots.h"

namespace lx36 {

// ParameterRead and ParameterWrite: the parameter file PARAM.TPA; ErrParameterArgument for a
// selector other than 0.
uint32_t ParameterFetch(FileSlots& unit, int32_t drive, int32_t selector, int32_t* size, void* buffer);
uint32_t ParameterStore(FileSlots& unit, int32_t drive, int32_t selector, int32_t size, const void* buffer);

// DeviceCommentRead, DeviceCommentWrite, DeviceInitialRead, DeviceInitialWrite.
uint32_t DeviceCommentFetch(FileSlots& unit, int32_t drive, const char* name, int32_t* size, void* buffer);
uint32_t DeviceCommentStore(FileSlots& unit, int32_t drive, const char* name, int32_t size,
                            const void* buffer);
uint32_t DeviceInitialFetch(FileSlots& unit, int32_t drive, const char* name, int32_t* size, void* buffer);
uint32_t DeviceInitialStore(FileSlots& unit, int32_t drive, const char* name, int32_t size,
                            const void* buffer);

// DriveArrange: ErrDriveInvalid outside drives 0 to 4, else the unit's own CmdDriveArrange.
uint32_t DriveArrangeChecked(FileSlots& unit, int32_t drive);

}  // namespace lx36

#endif
