// Placeholder: search, lock, create, read, write and copy answer ErrUnsupported
// until they are built.
#include "unit/ether_unit_telk.h"

namespace lx36 {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
uint32_t EtherUnitTelk::CmdFileLock(int32_t mode, int32_t drive, const char* nameField, uint16_t fileNo) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdFileSearch(int32_t drive, const char* nameField, uint16_t* fileNo,
                                      uint32_t* fileSize) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdFileCreate(int32_t drive, uint32_t size, const char* nameField, uint16_t* fileNo) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdFileRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                    uint16_t bytes, uint8_t* destination) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdFileWrite(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                     uint16_t bytes, const uint8_t* source) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName,
                                    uint32_t srcOffset, int32_t dstDrive, uint16_t dstFileNo,
                                    const char* dstName, uint32_t dstOffset, uint16_t bytes) {
  return ErrUnsupported;
}
#pragma GCC diagnostic pop

}  // namespace lx36
