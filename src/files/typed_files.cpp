// The typed file operations: FileRead and FileWrite with a fixed file type (the parameter file,
// device comments, device initial values), and DriveArrange, the exported form of 1207.
#include "files/file_names.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {
namespace {

constexpr char kParameterFile[] = "PARAM.TPA";

}  // namespace

uint32_t EtherUnitTelk::ParameterRead(int32_t drive, int32_t selector, int32_t* size, void* buffer) {
  if (selector != 0) return ErrParameterArgument;
  return FileRead(drive, kParameterFile, FileTypeParameter, size, buffer);
}

uint32_t EtherUnitTelk::ParameterWrite(int32_t drive, int32_t selector, int32_t size, const void* buffer) {
  if (selector != 0) return ErrParameterArgument;
  return FileWrite(drive, kParameterFile, FileTypeParameter, size, buffer);
}

uint32_t EtherUnitTelk::DeviceCommentRead(int32_t drive, const char* name, int32_t* size, void* buffer) {
  return FileRead(drive, name, FileTypeComment, size, buffer);
}

uint32_t EtherUnitTelk::DeviceCommentWrite(int32_t drive, const char* name, int32_t size,
                                           const void* buffer) {
  return FileWrite(drive, name, FileTypeComment, size, buffer);
}

uint32_t EtherUnitTelk::DeviceInitialRead(int32_t drive, const char* name, int32_t* size, void* buffer) {
  return FileRead(drive, name, FileTypeInitial, size, buffer);
}

uint32_t EtherUnitTelk::DeviceInitialWrite(int32_t drive, const char* name, int32_t size,
                                           const void* buffer) {
  return FileWrite(drive, name, FileTypeInitial, size, buffer);
}

uint32_t EtherUnitTelk::DriveArrange(int32_t drive) {
  if (!DriveValid(drive)) return ErrDriveInvalid;
  return CmdDriveArrange(drive);
}

}  // namespace lx36
