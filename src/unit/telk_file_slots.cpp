// The file operations and the file slots 278 to 295 of both codings: each one call of a function
// over the unit's file slots (files/), or of a builder over the unit's codec.
#include "files/directory_commands.h"
#include "files/file_change_commands.h"
#include "files/file_commands.h"
#include "files/file_copy.h"
#include "files/file_header_read.h"
#include "files/file_information.h"
#include "files/file_list.h"
#include "files/file_names.h"
#include "files/file_parts.h"
#include "files/file_transfer.h"
#include "files/keyword_setting.h"
#include "files/program_files.h"
#include "files/typed_files.h"
#include "frame/codec.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {

uint32_t EtherUnitTelk::KeywordSetting(int32_t mode, int32_t drive, const char* keyword) {
  return DriveKeywordChange(keywords_, Link(), mode, drive, keyword);
}
uint32_t EtherUnitTelk::FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) {
  return FileFetch(Files(), drive, name, type, size, buffer);
}
uint32_t EtherUnitTelk::FileWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                                  const void* buffer) {
  return FileStore(Files(), drive, name, type, size, buffer);
}
uint32_t EtherUnitTelk::CommonHeaderRead(int32_t drive, const char* name, int32_t type, int32_t* size,
                                         void* buffer) {
  return CommonHeaderFetch(Files(), drive, name, type, size, buffer);
}
uint32_t EtherUnitTelk::CommonHeaderWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                                          const void* buffer) {
  return CommonHeaderStore(Files(), drive, name, type, size, buffer);
}
uint32_t EtherUnitTelk::FilePartsRead(int32_t drive, const char* name, int32_t type, int32_t offset,
                                      int32_t length, int32_t* resultSize, void* buffer) {
  return FileRangeFetch(Files(), drive, name, type, offset, length, resultSize, buffer);
}
uint32_t EtherUnitTelk::FilePartsWrite(int32_t drive, const char* name, int32_t type, int32_t offset,
                                       int32_t length, const void* buffer) {
  return FileRangeStore(Files(), drive, name, type, offset, length, buffer);
}
uint32_t EtherUnitTelk::FileCopy(int32_t srcDrive, const char* srcName, int32_t dstDrive, const char* dstName,
                                 int32_t type) {
  return FileCopyInside(Files(), srcDrive, srcName, dstDrive, dstName, type);
}
uint32_t EtherUnitTelk::ProgramRead(int32_t drive, const char* name, uint32_t* size, void* buffer,
                                    int32_t startStep, int32_t stepCount) {
  return ProgramFetch(Files(), drive, name, size, buffer, startStep, stepCount);
}
uint32_t EtherUnitTelk::ProgramWrite(int32_t drive, const char* name, int32_t size, const void* buffer,
                                     int32_t startStep, int32_t stepCount, int32_t reserveSteps) {
  return ProgramStore(Files(), drive, name, size, buffer, startStep, stepCount, reserveSteps);
}
uint32_t EtherUnitTelk::ProgramSizeRead(int32_t drive, const char* name, uint32_t* size) {
  return ProgramSizeFetch(Files(), drive, name, size);
}
uint32_t EtherUnitTelk::ProgramRunSizeRead(int32_t drive, const char* name, uint32_t* size) {
  return ProgramRunSizeFetch(Files(), drive, name, size);
}
uint32_t EtherUnitTelk::DeviceInitialRead(int32_t drive, const char* name, int32_t* size, void* buffer) {
  return DeviceInitialFetch(Files(), drive, name, size, buffer);
}
uint32_t EtherUnitTelk::DeviceInitialWrite(int32_t drive, const char* name, int32_t size,
                                           const void* buffer) {
  return DeviceInitialStore(Files(), drive, name, size, buffer);
}
uint32_t EtherUnitTelk::ParameterRead(int32_t drive, int32_t selector, int32_t* size, void* buffer) {
  return ParameterFetch(Files(), drive, selector, size, buffer);
}
uint32_t EtherUnitTelk::ParameterWrite(int32_t drive, int32_t selector, int32_t size, const void* buffer) {
  return ParameterStore(Files(), drive, selector, size, buffer);
}
uint32_t EtherUnitTelk::DeviceCommentRead(int32_t drive, const char* name, int32_t* size, void* buffer) {
  return DeviceCommentFetch(Files(), drive, name, size, buffer);
}
uint32_t EtherUnitTelk::DeviceCommentWrite(int32_t drive, const char* name, int32_t size,
                                           const void* buffer) {
  return DeviceCommentStore(Files(), drive, name, size, buffer);
}
uint32_t EtherUnitTelk::DriveArrange(int32_t drive) { return DriveArrangeChecked(Files(), drive); }
uint32_t EtherUnitTelk::FileList(int32_t drive, int32_t* count, void* fileEntryLongs) {
  return FileListFetch(Files(), drive, count, fileEntryLongs);
}
uint32_t EtherUnitTelk::FileInformationChange4(int32_t drive, const char* name, int32_t type, int32_t year,
                                               int32_t month, int32_t day, int32_t hour, int32_t minute,
                                               int32_t second) {
  return FileTimeChange(Files(), drive, name, type, year, month, day, hour, minute, second);
}
uint32_t EtherUnitTelk::FileInformationChange3(int32_t drive, const char* name, int32_t type, int32_t size) {
  return FileSizeChange(Files(), drive, name, type, size);
}
uint32_t EtherUnitTelk::FileInformationChange2(int32_t drive, const char* name, int32_t type,
                                               uint32_t attribute) {
  return FileAttributeChange(Files(), drive, name, type, attribute);
}
uint32_t EtherUnitTelk::FileInformationChange1(int32_t drive, const char* name, int32_t type,
                                               uint32_t timeWord, uint32_t dateWord, uint32_t attribute,
                                               int32_t size) {
  return FileEntryChange(Files(), drive, name, type, timeWord, dateWord, attribute, size);
}
uint32_t EtherUnitTelk::FileDelete(int32_t drive, const char* name, int32_t type) {
  return FileRemove(Files(), drive, name, type);
}

// Slots 278 to 295: the ASCII command builders, the name slots and the program slots.
uint32_t EtherUnitTelk::FileNameFormat(const char* name, const char* extension, char* field) {
  return FileNameFieldFormat(name, extension, field);
}
uint32_t EtherUnitTelk::FileTypeNameMake(const char* name, uint16_t typeCode, CString* result) {
  return FileTypedNameMake(name, typeCode, result);
}
uint32_t EtherUnitTelk::FileNameJoin(const char* name, const char* extension, char* result) {
  return FileNameWithExtension(name, extension, result);
}
uint32_t EtherUnitTelk::FileHeaderRead(int32_t drive, const char* nameField, uint16_t fileNo,
                                       uint32_t* firstBlock, uint32_t* secondBlock, uint32_t* thirdBlock,
                                       uint32_t* stepCount, uint16_t* stepCountAt) {
  return ProgramHeaderFetch(Files(), drive, nameField, fileNo, firstBlock, secondBlock, thirdBlock, stepCount,
                            stepCountAt);
}
uint32_t EtherUnitTelk::FileWriteCreate(int32_t drive, const char* name, int32_t createSize,
                                        int32_t writeSize, const void* buffer) {
  return FileStoreSized(Files(), drive, name, createSize, writeSize, buffer);
}
uint32_t EtherUnitTelk::CmdFileLock(int32_t mode, int32_t drive, const char* nameField, uint16_t fileNo) {
  return InUnitCoding(
      Frame(), [&](const auto& codec) { return FileLockCommand(codec, mode, drive, nameField, fileNo); });
}
uint32_t EtherUnitTelk::CmdFileSearch(int32_t drive, const char* nameField, uint16_t* fileNo,
                                      uint32_t* fileSize) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileSearchCommand(codec, Keywords(), drive, nameField, fileNo, fileSize);
  });
}
uint32_t EtherUnitTelk::CmdFileCreate(int32_t drive, uint32_t size, char* nameField, uint16_t* fileNo) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileCreateCommand(codec, Keywords(), drive, size, nameField, fileNo);
  });
}
uint32_t EtherUnitTelk::CmdFileRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                    uint16_t bytes, uint8_t* destination) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileReadCommand(codec, Keywords(), drive, nameField, fileNo, offset, bytes, destination);
  });
}
uint32_t EtherUnitTelk::CmdFileWrite(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                     uint16_t bytes, const uint8_t* source) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileWriteCommand(codec, Keywords(), drive, nameField, fileNo, offset, bytes, source);
  });
}
uint32_t EtherUnitTelk::CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName,
                                    uint32_t srcOffset, int32_t dstDrive, uint16_t dstFileNo,
                                    const char* dstName, uint32_t dstOffset, uint16_t bytes) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileCopyCommand(codec, Keywords(), {srcDrive, srcFileNo, srcName, srcOffset},
                           {dstDrive, dstFileNo, dstName, dstOffset}, bytes);
  });
}
uint32_t EtherUnitTelk::CmdFileModify2(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint8_t attribute, uint16_t pattern, const char* newName,
                                       uint16_t timeWord, uint16_t dateWord, uint32_t size) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileModifyAllCommand(codec, Keywords(), drive, fileNo, nameField, attribute, pattern, newName,
                                timeWord, dateWord, size);
  });
}
uint32_t EtherUnitTelk::CmdFileModify1(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint8_t attribute, uint16_t pattern, const char* newName,
                                       uint32_t size) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileModifyCommand(codec, Keywords(), drive, fileNo, nameField, attribute, pattern, newName, size);
  });
}
uint32_t EtherUnitTelk::CmdFileModify0(int32_t drive, uint16_t fileNo, const char* nameField,
                                       uint16_t pattern, uint16_t timeWord, uint16_t dateWord) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileModifyTimeCommand(codec, Keywords(), drive, fileNo, nameField, pattern, timeWord, dateWord);
  });
}
uint32_t EtherUnitTelk::CmdDriveArrange(int32_t drive) {
  return InUnitCoding(Frame(),
                      [&](const auto& codec) { return DriveArrangeCommand(codec, Keywords(), drive); });
}
uint32_t EtherUnitTelk::CmdFileDirReadHeader(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                             uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileDirectoryCommand(codec, Keywords(), true, drive, firstFileNo, count, fileCount, entries,
                                records);
  });
}
uint32_t EtherUnitTelk::CmdFileDirRead(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                       uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileDirectoryCommand(codec, Keywords(), false, drive, firstFileNo, count, fileCount, entries,
                                records);
  });
}
uint32_t EtherUnitTelk::CmdFileDelete(int32_t drive, const char* nameField, uint16_t fileNo) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileDeleteCommand(codec, Keywords(), drive, nameField, fileNo);
  });
}

}  // namespace lx36
