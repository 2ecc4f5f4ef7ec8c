#include "unit/unit_file_slots.h"

#include "unit/telk_command_slots.h"

namespace lx36 {

UnitLink& UnitFileSlots::Link() { return unit_->Link(); }
FrameSlots& UnitFileSlots::Frame() { return unit_->Frame(); }
DriveKeywords& UnitFileSlots::Keywords() { return unit_->Keywords(); }
uint32_t UnitFileSlots::FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) {
  return unit_->FileRead(drive, name, type, size, buffer);
}
uint32_t UnitFileSlots::FileWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                                  const void* buffer) {
  return unit_->FileWrite(drive, name, type, size, buffer);
}
uint32_t UnitFileSlots::CmdFileLock(int32_t mode, int32_t drive, const char* nameField, uint16_t fileNo) {
  return unit_->CmdFileLock(mode, drive, nameField, fileNo);
}
uint32_t UnitFileSlots::CmdFileSearch(int32_t drive, const char* nameField, uint16_t* fileNo,
                                      uint32_t* fileSize) {
  return unit_->CmdFileSearch(drive, nameField, fileNo, fileSize);
}
uint32_t UnitFileSlots::CmdFileCreate(int32_t drive, uint32_t size, char* nameField, uint16_t* fileNo) {
  return unit_->CmdFileCreate(drive, size, nameField, fileNo);
}
uint32_t UnitFileSlots::FileNameFormat(const char* name, const char* extension, char* field) {
  return unit_->FileNameFormat(name, extension, field);
}
uint32_t UnitFileSlots::FileTypeNameMake(const char* name, uint16_t typeCode, CString* result) {
  return unit_->FileTypeNameMake(name, typeCode, result);
}
uint32_t UnitFileSlots::CmdFileRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                    uint16_t bytes, uint8_t* destination) {
  return unit_->CmdFileRead(drive, nameField, fileNo, offset, bytes, destination);
}
uint32_t UnitFileSlots::CmdFileWrite(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                     uint16_t bytes, const uint8_t* source) {
  return unit_->CmdFileWrite(drive, nameField, fileNo, offset, bytes, source);
}
uint32_t UnitFileSlots::CmdFileModify2(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint8_t attribute, uint16_t pattern, const char* newName,
                                       uint16_t timeWord, uint16_t dateWord, uint32_t size) {
  return unit_->CmdFileModify2(drive, fileNo, nameField, attribute, pattern, newName, timeWord, dateWord,
                               size);
}
uint32_t UnitFileSlots::CmdFileModify1(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint8_t attribute, uint16_t pattern, const char* newName,
                                       uint32_t size) {
  return unit_->CmdFileModify1(drive, fileNo, nameField, attribute, pattern, newName, size);
}
uint32_t UnitFileSlots::CmdFileModify0(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint16_t pattern, uint16_t timeWord, uint16_t dateWord) {
  return unit_->CmdFileModify0(drive, fileNo, nameField, pattern, timeWord, dateWord);
}
uint32_t UnitFileSlots::CmdDriveArrange(int32_t drive) { return unit_->CmdDriveArrange(drive); }
uint32_t UnitFileSlots::CmdFileDirReadHeader(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                             uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return unit_->CmdFileDirReadHeader(drive, firstFileNo, count, fileCount, entries, records);
}
uint32_t UnitFileSlots::CmdFileDirRead(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                       uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return unit_->CmdFileDirRead(drive, firstFileNo, count, fileCount, entries, records);
}
uint32_t UnitFileSlots::CmdFileDelete(int32_t drive, const char* nameField, uint16_t fileNo) {
  return unit_->CmdFileDelete(drive, nameField, fileNo);
}
uint32_t UnitFileSlots::CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName,
                                    uint32_t srcOffset, int32_t dstDrive, uint16_t dstFileNo,
                                    const char* dstName, uint32_t dstOffset, uint16_t bytes) {
  return unit_->CmdFileCopy(srcDrive, srcFileNo, srcName, srcOffset, dstDrive, dstFileNo, dstName, dstOffset,
                            bytes);
}
uint32_t UnitFileSlots::FileHeaderRead(int32_t drive, const char* nameField, uint16_t fileNo,
                                       uint32_t* firstBlock, uint32_t* secondBlock, uint32_t* thirdBlock,
                                       uint32_t* stepCount, uint16_t* stepCountAt) {
  return unit_->FileHeaderRead(drive, nameField, fileNo, firstBlock, secondBlock, thirdBlock, stepCount,
                               stepCountAt);
}
uint32_t UnitFileSlots::FileWriteCreate(int32_t drive, const char* name, int32_t createSize,
                                        int32_t writeSize, const void* buffer) {
  return unit_->FileWriteCreate(drive, name, createSize, writeSize, buffer);
}
}  // namespace lx36
