// The file command slots of both codings (files/file_commands.h).
#include "files/file_commands.h"

#include "frame/codec.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {

uint32_t EtherUnitTelk::CmdFileLock(int32_t mode, int32_t drive, const char* nameField, uint16_t fileNo) {
  return FileLockCommand(AsciiCodec(*this), mode, drive, nameField, fileNo);
}
uint32_t EtherUnitTelk::CmdFileSearch(int32_t drive, const char* nameField, uint16_t* fileNo,
                                      uint32_t* fileSize) {
  return FileSearchCommand(AsciiCodec(*this), *this, drive, nameField, fileNo, fileSize);
}
uint32_t EtherUnitTelk::CmdFileCreate(int32_t drive, uint32_t size, char* nameField, uint16_t* fileNo) {
  return FileCreateCommand(AsciiCodec(*this), *this, drive, size, nameField, fileNo);
}
uint32_t EtherUnitTelk::CmdFileRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                    uint16_t bytes, uint8_t* destination) {
  return FileReadCommand(AsciiCodec(*this), *this, drive, nameField, fileNo, offset, bytes, destination);
}
uint32_t EtherUnitTelk::CmdFileWrite(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                     uint16_t bytes, const uint8_t* source) {
  return FileWriteCommand(AsciiCodec(*this), *this, drive, nameField, fileNo, offset, bytes, source);
}
uint32_t EtherUnitTelk::CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName,
                                    uint32_t srcOffset, int32_t dstDrive, uint16_t dstFileNo,
                                    const char* dstName, uint32_t dstOffset, uint16_t bytes) {
  return FileCopyCommand(AsciiCodec(*this), *this, {srcDrive, srcFileNo, srcName, srcOffset},
                         {dstDrive, dstFileNo, dstName, dstOffset}, bytes);
}

uint32_t EtherUnitTelkBinary::CmdFileLock(int32_t mode, int32_t drive, const char* nameField,
                                          uint16_t fileNo) {
  return FileLockCommand(BinaryCodec(*this), mode, drive, nameField, fileNo);
}
uint32_t EtherUnitTelkBinary::CmdFileSearch(int32_t drive, const char* nameField, uint16_t* fileNo,
                                            uint32_t* fileSize) {
  return FileSearchCommand(BinaryCodec(*this), *this, drive, nameField, fileNo, fileSize);
}
uint32_t EtherUnitTelkBinary::CmdFileCreate(int32_t drive, uint32_t size, char* nameField, uint16_t* fileNo) {
  return FileCreateCommand(BinaryCodec(*this), *this, drive, size, nameField, fileNo);
}
uint32_t EtherUnitTelkBinary::CmdFileRead(int32_t drive, const char* nameField, uint16_t fileNo,
                                          uint32_t offset, uint16_t bytes, uint8_t* destination) {
  return FileReadCommand(BinaryCodec(*this), *this, drive, nameField, fileNo, offset, bytes, destination);
}
uint32_t EtherUnitTelkBinary::CmdFileWrite(int32_t drive, const char* nameField, uint16_t fileNo,
                                           uint32_t offset, uint16_t bytes, const uint8_t* source) {
  return FileWriteCommand(BinaryCodec(*this), *this, drive, nameField, fileNo, offset, bytes, source);
}
uint32_t EtherUnitTelkBinary::CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName,
                                          uint32_t srcOffset, int32_t dstDrive, uint16_t dstFileNo,
                                          const char* dstName, uint32_t dstOffset, uint16_t bytes) {
  return FileCopyCommand(BinaryCodec(*this), *this, {srcDrive, srcFileNo, srcName, srcOffset},
                         {dstDrive, dstFileNo, dstName, dstOffset}, bytes);
}

}  // namespace lx36
