#ifndef LX36_UNIT_ETHER_UNIT_TELK_H
#define LX36_UNIT_ETHER_UNIT_TELK_H

#include "files/drive_keywords.h"
#include "files/file_slots.h"
#include "unit/ether_unit_vora.h"
#include "unit/unit_controller_slots.h"
#include "unit/unit_file_slots.h"

namespace lx36 {

// The ASCII unit for controllers with full controller services. It adds the protected slots
// 268 to 295. Every member is a one-line forwarder in unit/: the device monitor in
// ether_unit_telk.cpp (over device/), the controller services and their command slots in
// telk_controller_slots.cpp (over controller/), the files and their command slots in
// telk_file_slots.cpp (over files/). The command slots run their builder in the unit's coding
// (InUnitCoding), so EtherUnitTelkBinary only makes the unit binary.
class EtherUnitTelk : public EtherUnitVora {
 public:
  EtherUnitTelk(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord);

  // EtherUnitVora overrides: device monitor.
  uint32_t DeviceMonitorRegist(const char* const* names, int32_t* limit, int32_t count) override;
  uint32_t DeviceMonitorRead(int32_t* points, intptr_t a2, intptr_t a3, uint16_t* values) override;

  // EtherUnitVora overrides: identification and status.
  uint32_t Confirmation(intptr_t first, uint32_t* code, char* model) override;
  uint32_t StatusInformationRead(void* statusRecord) override;
  uint32_t ErrorInformationRead(int32_t* size, uint16_t* block) override;

  // EtherUnitVora overrides: remote operations.
  uint32_t RemoteRun(const void* record) override;
  uint32_t RemoteStop(const void* record) override;
  uint32_t RemotePause(const void* record) override;
  uint32_t RemoteReset(const void* record) override;
  uint32_t RemoteLatchClear(const void* record) override;

  // EtherUnitVora overrides: clock, buffer memory and intelligent-module data.
  uint32_t ClockDataRead(ClockRecord* clock) override;
  uint32_t ClockDataWrite(const ClockRecord* clock, int32_t zero, intptr_t a3) override;
  uint32_t BufferRead(int32_t address, int32_t count, uint16_t* values) override;
  uint32_t BufferWrite(int32_t address, int32_t count, const uint16_t* values) override;
  uint32_t SpecialUnitDataRead(int32_t module, int32_t address, int32_t count, void* data) override;
  uint32_t SpecialUnitDataWrite(int32_t module, int32_t address, int32_t count, const void* data) override;

  // EtherUnitVora overrides: drive keywords and file transfer, fault history.
  uint32_t KeywordSetting(int32_t mode, int32_t drive, const char* keyword) override;
  uint32_t FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) override;
  uint32_t FileWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                     const void* buffer) override;
  uint32_t CommonHeaderRead(int32_t drive, const char* name, int32_t type, int32_t* size,
                            void* buffer) override;
  uint32_t CommonHeaderWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                             const void* buffer) override;
  uint32_t FilePartsRead(int32_t drive, const char* name, int32_t type, int32_t offset, int32_t length,
                         int32_t* resultSize, void* buffer) override;
  uint32_t FilePartsWrite(int32_t drive, const char* name, int32_t type, int32_t offset, int32_t length,
                          const void* buffer) override;
  uint32_t FileCopy(int32_t srcDrive, const char* srcName, int32_t dstDrive, const char* dstName,
                    int32_t type) override;
  uint32_t BreakdownHistoryRead(int32_t drive, const char* name, int32_t* size, void* buffer) override;

  // EtherUnitVora overrides: program and typed files.
  uint32_t ProgramRead(int32_t drive, const char* name, uint32_t* size, void* buffer, int32_t startStep,
                       int32_t stepCount) override;
  uint32_t ProgramWrite(int32_t drive, const char* name, int32_t size, const void* buffer, int32_t startStep,
                        int32_t stepCount, int32_t reserveSteps) override;
  uint32_t ProgramSizeRead(int32_t drive, const char* name, uint32_t* size) override;
  uint32_t ProgramRunSizeRead(int32_t drive, const char* name, uint32_t* size) override;
  uint32_t DeviceInitialRead(int32_t drive, const char* name, int32_t* size, void* buffer) override;
  uint32_t DeviceInitialWrite(int32_t drive, const char* name, int32_t size, const void* buffer) override;
  uint32_t ParameterRead(int32_t drive, int32_t selector, int32_t* size, void* buffer) override;
  uint32_t ParameterWrite(int32_t drive, int32_t selector, int32_t size, const void* buffer) override;
  uint32_t DeviceCommentRead(int32_t drive, const char* name, int32_t* size, void* buffer) override;
  uint32_t DeviceCommentWrite(int32_t drive, const char* name, int32_t size, const void* buffer) override;
  uint32_t DriveArrange(int32_t drive) override;

  // EtherUnitVora overrides: directory and attribute operations.
  uint32_t FileList(int32_t drive, int32_t* count, void* fileEntryLongs) override;
  uint32_t FileInformationChange4(int32_t drive, const char* name, int32_t type, int32_t year, int32_t month,
                                  int32_t day, int32_t hour, int32_t minute, int32_t second) override;
  uint32_t FileInformationChange3(int32_t drive, const char* name, int32_t type, int32_t size) override;
  uint32_t FileInformationChange2(int32_t drive, const char* name, int32_t type, uint32_t attribute) override;
  uint32_t FileInformationChange1(int32_t drive, const char* name, int32_t type, uint32_t timeWord,
                                  uint32_t dateWord, uint32_t attribute, int32_t size) override;
  uint32_t FileDelete(int32_t drive, const char* name, int32_t type) override;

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

// The binary unit for controllers with full controller services.
class EtherUnitTelkBinary : public BinaryCommandSlots<EtherUnitTelk> {
 public:
  using BinaryCommandSlots<EtherUnitTelk>::BinaryCommandSlots;
};

}  // namespace lx36

#endif
