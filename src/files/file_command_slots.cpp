// Placeholder: answers ErrUnsupported until this area is built.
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
uint32_t EtherUnitTelk::FileNameFormat(const char* name, const char* extension, char* field) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::FileTypeNameMake(const char* name, uint16_t typeCode, CString* result) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::FileNameJoin(const char* name, const char* extension, char* result) {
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
uint32_t EtherUnitTelk::CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName,
                                    uint32_t srcOffset, int32_t dstDrive, uint16_t dstFileNo,
                                    const char* dstName, uint32_t dstOffset, uint16_t bytes) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::FileHeaderRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t* a,
                                       uint32_t* b, uint32_t* c, uint32_t* d, uint16_t* position) {
  return ErrUnsupported;
}
uint32_t EtherUnitTelk::FileWriteCreate(int32_t drive, const char* name, int32_t createSize,
                                        int32_t writeSize, const void* buffer) {
  return ErrUnsupported;
}
#pragma GCC diagnostic pop

}  // namespace lx36
