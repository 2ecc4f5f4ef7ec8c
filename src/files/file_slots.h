// The unit's slots that the file operations call, and nothing more. The unit answers each with
// its own slot (unit/unit_file_slots.h), so that the form a class or a host subclass gives a
// slot is the one an operation uses; the names and arguments are the slots' own.
#ifndef LX36_FILES_FILE_SLOTS_H
#define LX36_FILES_FILE_SLOTS_H

#include <cstdint>

#include "files/drive_keywords.h"
#include "frame/frame_slots.h"
#include "frame/unit_link.h"
#include "lx36ether/cstring.h"

namespace lx36 {

class FileSlots {
 public:
  virtual UnitLink& Link() = 0;
  // For the codecs and the request limits of the unit's coding (frame/request_limit.h).
  virtual FrameSlots& Frame() = 0;
  // The drive keywords the drive blocks carry.
  virtual DriveKeywords& Keywords() = 0;

  // The public operations a file operation builds on.
  virtual uint32_t FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) = 0;
  virtual uint32_t FileWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                             const void* buffer) = 0;

  // The file slots, 278 to 295 but 283.
  virtual uint32_t CmdFileLock(int32_t mode, int32_t drive, const char* nameField, uint16_t fileNo) = 0;
  virtual uint32_t CmdFileSearch(int32_t drive, const char* nameField, uint16_t* fileNo,
                                 uint32_t* fileSize) = 0;
  virtual uint32_t CmdFileCreate(int32_t drive, uint32_t size, char* nameField, uint16_t* fileNo) = 0;
  virtual uint32_t FileNameFormat(const char* name, const char* extension, char* field) = 0;
  virtual uint32_t FileTypeNameMake(const char* name, uint16_t typeCode, CString* result) = 0;
  virtual uint32_t CmdFileRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                               uint16_t bytes, uint8_t* destination) = 0;
  virtual uint32_t CmdFileWrite(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                uint16_t bytes, const uint8_t* source) = 0;
  virtual uint32_t CmdFileModify2(int32_t drive, uint16_t fileNo, const char* nameField, uint8_t attribute,
                                  uint16_t pattern, const char* newName, uint16_t timeWord, uint16_t dateWord,
                                  uint32_t size) = 0;
  virtual uint32_t CmdFileModify1(int32_t drive, uint16_t fileNo, const char* nameField, uint8_t attribute,
                                  uint16_t pattern, const char* newName, uint32_t size) = 0;
  virtual uint32_t CmdFileModify0(int32_t drive, uint16_t fileNo, const char* nameField, uint16_t pattern,
                                  uint16_t timeWord, uint16_t dateWord) = 0;
  virtual uint32_t CmdDriveArrange(int32_t drive) = 0;
  virtual uint32_t CmdFileDirReadHeader(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                        uint32_t* fileCount, int32_t* entries, uint8_t* records) = 0;
  virtual uint32_t CmdFileDirRead(int32_t drive, uint16_t firstFileNo, uint16_t count, uint32_t* fileCount,
                                  int32_t* entries, uint8_t* records) = 0;
  virtual uint32_t CmdFileDelete(int32_t drive, const char* nameField, uint16_t fileNo) = 0;
  virtual uint32_t CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName, uint32_t srcOffset,
                               int32_t dstDrive, uint16_t dstFileNo, const char* dstName, uint32_t dstOffset,
                               uint16_t bytes) = 0;
  virtual uint32_t FileHeaderRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t* firstBlock,
                                  uint32_t* secondBlock, uint32_t* thirdBlock, uint32_t* stepCount,
                                  uint16_t* stepCountAt) = 0;
  virtual uint32_t FileWriteCreate(int32_t drive, const char* name, int32_t createSize, int32_t writeSize,
                                   const void* buffer) = 0;

 protected:
  FileSlots() = default;
  FileSlots(const FileSlots&) = default;
  FileSlots& operator=(const FileSlots&) = default;
  // Never deleted through this interface.
  ~FileSlots() = default;
};

}  // namespace lx36

#endif
