#include "files/typed_files.h"

#include "files/file_names.h"

namespace lx36 {
namespace {

// Both parameter operations pass this fixed name, so their callers choose only the drive.
constexpr char kParameterFile[] = "PARAM.TPA";

}  // namespace

uint32_t ParameterFetch(FileSlots& unit, int32_t drive, int32_t selector, int32_t* size, void* buffer) {
  if (selector != 0) return ErrParameterArgument;
  return unit.FileRead(drive, kParameterFile, FileTypeParameter, size, buffer);
}

uint32_t ParameterStore(FileSlots& unit, int32_t drive, int32_t selector, int32_t size, const void* buffer) {
  if (selector != 0) return ErrParameterArgument;
  return unit.FileWrite(drive, kParameterFile, FileTypeParameter, size, buffer);
}

uint32_t DeviceCommentFetch(FileSlots& unit, int32_t drive, const char* name, int32_t* size, void* buffer) {
  return unit.FileRead(drive, name, FileTypeComment, size, buffer);
}

uint32_t DeviceCommentStore(FileSlots& unit, int32_t drive, const char* name, int32_t size,
                            const void* buffer) {
  return unit.FileWrite(drive, name, FileTypeComment, size, buffer);
}

uint32_t DeviceInitialFetch(FileSlots& unit, int32_t drive, const char* name, int32_t* size, void* buffer) {
  return unit.FileRead(drive, name, FileTypeInitial, size, buffer);
}

uint32_t DeviceInitialStore(FileSlots& unit, int32_t drive, const char* name, int32_t size,
                            const void* buffer) {
  return unit.FileWrite(drive, name, FileTypeInitial, size, buffer);
}

uint32_t DriveArrangeChecked(FileSlots& unit, int32_t drive) {
  if (!DriveValid(drive)) return ErrDriveInvalid;
  return unit.CmdDriveArrange(drive);
}

}  // namespace lx36
