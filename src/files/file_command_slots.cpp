// Placeholder: the directory, attribute, arrangement and deletion commands answer ErrUnsupported
// until they are built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Each slot here returns ErrUnsupported at once: no codec is built, no request is sent and the
// unit's state stays as it was. The arguments are not looked at, so even an invalid drive or name
// gets this same answer. The parameters keep their names, which is why the unused-parameter
// warning is switched off around these definitions and restored after them.
uint32_t EtherUnitTelk::CmdFileModify2(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint8_t attribute, uint16_t pattern, const char* newName,
                                       uint16_t timeWord, uint16_t dateWord, uint32_t size) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdFileModify1(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint8_t attribute, uint16_t pattern, const char* newName,
                                       uint32_t size) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdFileModify0(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint16_t pattern, uint16_t timeWord, uint16_t dateWord) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdDriveArrange(int32_t drive) { return ErrUnsupported; }
// fileCount, entries and records are left unwritten, so a caller has to check the result before
// reading them.
uint32_t EtherUnitTelk::CmdFileDirReadHeader(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                             uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdFileDirRead(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                       uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdFileDelete(int32_t drive, const char* nameField, uint16_t fileNo) {
  return ErrUnsupported;
}
#pragma GCC diagnostic pop

}  // namespace lx36
