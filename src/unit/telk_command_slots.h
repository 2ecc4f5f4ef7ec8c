#ifndef LX36_UNIT_TELK_COMMAND_SLOTS_H
#define LX36_UNIT_TELK_COMMAND_SLOTS_H

#include "files/drive_keywords.h"
#include "files/file_slots.h"
#include "unit/unit_controller_slots.h"
#include "unit/unit_file_slots.h"
#include "unit/vora_command_slots.h"

namespace lx36 {

// The slot table of the classes with controller services and of the network-module classes: it
// adds the protected slots 268 to 295 and the drive keywords the file command slots need. Like
// VoraCommandSlots it performs no public operation of its own. Every slot is a one-line
// forwarder in unit/: the controller command slots in telk_controller_slots.cpp (over
// controller/), the file command slots in telk_file_slots.cpp (over files/). The command slots
// run their builder in the unit's coding (InUnitCoding), so a binary class only makes the unit
// binary.
class TelkCommandSlots : public VoraCommandSlots {
 public:
  TelkCommandSlots(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord);

  // One slot a line, its number aligned on the right.
  // clang-format off
  // Protected operations (slots 268 to 295).
  virtual uint32_t CpuAliveCheck(uint8_t* code);                                                   // 268
  virtual uint32_t CmdBufferMemoryRead(uint32_t address, uint16_t points, uint16_t* values);        // 269
  virtual uint32_t CmdBufferMemoryWrite(uint32_t address, uint16_t points, const uint16_t* values);  // 270
  virtual uint32_t CmdRemoteRun(uint16_t mode, uint16_t clearMode);                                // 271
  virtual uint32_t CmdRemoteStop();                                                                // 272
  virtual uint32_t CmdRemotePause(uint16_t mode);                                                  // 273
  virtual uint32_t CmdModuleBufferRead(uint16_t module, uint32_t address, uint16_t bytes, uint8_t* data);  // 274
  virtual uint32_t CmdModuleBufferWrite(uint16_t module, uint32_t address, uint16_t bytes,
                                        const uint8_t* data);                                      // 275
  virtual uint32_t CmdRemoteReset();                                                               // 276
  virtual uint32_t CmdRemoteLatchClear();                                                          // 277
  virtual uint32_t CmdFileLock(int32_t mode, int32_t drive, const char* nameField, uint16_t fileNo);  // 278
  virtual uint32_t CmdFileSearch(int32_t drive, const char* nameField, uint16_t* fileNo,
                                 uint32_t* fileSize);                                              // 279
  virtual uint32_t CmdFileCreate(int32_t drive, uint32_t size, char* nameField, uint16_t* fileNo);        // 280
  virtual uint32_t FileNameFormat(const char* name, const char* extension, char* field);           // 281
  virtual uint32_t FileTypeNameMake(const char* name, uint16_t typeCode, CString* result);         // 282
  virtual uint32_t FileNameJoin(const char* name, const char* extension, char* result);            // 283
  virtual uint32_t CmdFileRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                               uint16_t bytes, uint8_t* destination);                              // 284
  virtual uint32_t CmdFileWrite(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                uint16_t bytes, const uint8_t* source);                            // 285
  virtual uint32_t CmdFileModify2(int32_t drive, uint16_t fileNo, const char* nameField, uint8_t attribute,
                                  uint16_t pattern, const char* newName, uint16_t timeWord,
                                  uint16_t dateWord, uint32_t size);                               // 286
  virtual uint32_t CmdFileModify1(int32_t drive, uint16_t fileNo, const char* nameField, uint8_t attribute,
                                  uint16_t pattern, const char* newName, uint32_t size);           // 287
  virtual uint32_t CmdFileModify0(int32_t drive, uint16_t fileNo, const char* nameField, uint16_t pattern,
                                  uint16_t timeWord, uint16_t dateWord);                           // 288
  virtual uint32_t CmdDriveArrange(int32_t drive);                                                 // 289
  virtual uint32_t CmdFileDirReadHeader(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                        uint32_t* fileCount, int32_t* entries, uint8_t* records);  // 290
  virtual uint32_t CmdFileDirRead(int32_t drive, uint16_t firstFileNo, uint16_t count, uint32_t* fileCount,
                                  int32_t* entries, uint8_t* records);                             // 291
  virtual uint32_t CmdFileDelete(int32_t drive, const char* nameField, uint16_t fileNo);           // 292
  virtual uint32_t CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName, uint32_t srcOffset,
                               int32_t dstDrive, uint16_t dstFileNo, const char* dstName, uint32_t dstOffset,
                               uint16_t bytes);                                                    // 293
  virtual uint32_t FileHeaderRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t* firstBlock,
                                  uint32_t* secondBlock, uint32_t* thirdBlock, uint32_t* stepCount,
                                  uint16_t* stepCountAt);                                          // 294
  virtual uint32_t FileWriteCreate(int32_t drive, const char* name, int32_t createSize, int32_t writeSize,
                                   const void* buffer);                                            // 295
  // clang-format on

  // What the controller operations see of the unit.
  ControllerSlots& Controller() { return controller_; }
  // What the file operations see of the unit.
  FileSlots& Files() { return files_; }
  DriveKeywords& Keywords() { return keywords_; }

 private:
  UnitControllerSlots controller_{*this};
  UnitFileSlots files_{*this};
  DriveKeywords keywords_;

 public:
  // Read-only views of the drive keywords under the names they are known by (tests of the unit's
  // inside read them); only KeywordSetting changes what they show.
  const char (&driveKeyword)[kDriveCount][kKeywordDigits] = keywords_.keyword;
  const char (&driveKeywordUse)[kDriveCount][kKeywordUseFlag] = keywords_.use;
};

}  // namespace lx36

#endif
