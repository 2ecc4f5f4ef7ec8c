// The file slots of a unit (files/file_slots.h): each answered by the unit's own slot.
#ifndef LX36_UNIT_UNIT_FILE_SLOTS_H
#define LX36_UNIT_UNIT_FILE_SLOTS_H

#include <cstdint>

#include "files/file_slots.h"

namespace lx36 {

class TelkCommandSlots;

class UnitFileSlots final : public FileSlots {
 public:
  explicit UnitFileSlots(TelkCommandSlots& unit) : unit_(&unit) {}

  UnitLink& Link() override;
  FrameSlots& Frame() override;
  DriveKeywords& Keywords() override;
  uint32_t FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) override;
  uint32_t FileWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                     const void* buffer) override;
  uint32_t CmdFileLock(int32_t mode, int32_t drive, const char* nameField, uint16_t fileNo) override;
  uint32_t CmdFileSearch(int32_t drive, const char* nameField, uint16_t* fileNo, uint32_t* fileSize) override;
  uint32_t CmdFileCreate(int32_t drive, uint32_t size, char* nameField, uint16_t* fileNo) override;
  uint32_t FileNameFormat(const char* name, const char* extension, char* field) override;
  uint32_t FileTypeNameMake(const char* name, uint16_t typeCode, CString* result) override;
  uint32_t CmdFileRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset, uint16_t bytes,
                       uint8_t* destination) override;
  uint32_t CmdFileWrite(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                        uint16_t bytes, const uint8_t* source) override;
  uint32_t CmdFileModify2(int32_t drive, uint16_t fileNo, const char* nameField, uint8_t attribute,
                          uint16_t pattern, const char* newName, uint16_t timeWord, uint16_t dateWord,
                          uint32_t size) override;
  uint32_t CmdFileModify1(int32_t drive, uint16_t fileNo, const char* nameField, uint8_t attribute,
                          uint16_t pattern, const char* newName, uint32_t size) override;
  uint32_t CmdFileModify0(int32_t drive, uint16_t fileNo, const char* nameField, uint16_t pattern,
                          uint16_t timeWord, uint16_t dateWord) override;
  uint32_t CmdDriveArrange(int32_t drive) override;
  uint32_t CmdFileDirReadHeader(int32_t drive, uint16_t firstFileNo, uint16_t count, uint32_t* fileCount,
                                int32_t* entries, uint8_t* records) override;
  uint32_t CmdFileDirRead(int32_t drive, uint16_t firstFileNo, uint16_t count, uint32_t* fileCount,
                          int32_t* entries, uint8_t* records) override;
  uint32_t CmdFileDelete(int32_t drive, const char* nameField, uint16_t fileNo) override;
  uint32_t CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName, uint32_t srcOffset,
                       int32_t dstDrive, uint16_t dstFileNo, const char* dstName, uint32_t dstOffset,
                       uint16_t bytes) override;
  uint32_t FileHeaderRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t* firstBlock,
                          uint32_t* secondBlock, uint32_t* thirdBlock, uint32_t* stepCount,
                          uint16_t* stepCountAt) override;
  uint32_t FileWriteCreate(int32_t drive, const char* name, int32_t createSize, int32_t writeSize,
                           const void* buffer) override;

 private:
  TelkCommandSlots* unit_;
};

}  // namespace lx36

#endif
