// The file slots 278 to 295 of both codings: each one call of a function over the unit's file
// slots (files/), or of a builder over the unit's codec.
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
#include "unit/telk_command_slots.h"

namespace lx36 {

// Slots 278 to 295: the ASCII command builders, the name slots and the program slots.
uint32_t TelkCommandSlots::FileNameFormat(const char* name, const char* extension, char* field) {
  return FileNameFieldFormat(name, extension, field);
}
uint32_t TelkCommandSlots::FileTypeNameMake(const char* name, uint16_t typeCode, CString* result) {
  return FileTypedNameMake(name, typeCode, result);
}
uint32_t TelkCommandSlots::FileNameJoin(const char* name, const char* extension, char* result) {
  return FileNameWithExtension(name, extension, result);
}
uint32_t TelkCommandSlots::FileHeaderRead(int32_t drive, const char* nameField, uint16_t fileNo,
                                          uint32_t* firstBlock, uint32_t* secondBlock, uint32_t* thirdBlock,
                                          uint32_t* stepCount, uint16_t* stepCountAt) {
  return ProgramHeaderFetch(Files(), drive, nameField, fileNo, firstBlock, secondBlock, thirdBlock, stepCount,
                            stepCountAt);
}
uint32_t TelkCommandSlots::FileWriteCreate(int32_t drive, const char* name, int32_t createSize,
                                           int32_t writeSize, const void* buffer) {
  return FileStoreSized(Files(), drive, name, createSize, writeSize, buffer);
}
uint32_t TelkCommandSlots::CmdFileLock(int32_t mode, int32_t drive, const char* nameField, uint16_t fileNo) {
  return InUnitCoding(
      Frame(), [&](const auto& codec) { return FileLockCommand(codec, mode, drive, nameField, fileNo); });
}
uint32_t TelkCommandSlots::CmdFileSearch(int32_t drive, const char* nameField, uint16_t* fileNo,
                                         uint32_t* fileSize) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileSearchCommand(codec, Keywords(), drive, nameField, fileNo, fileSize);
  });
}
uint32_t TelkCommandSlots::CmdFileCreate(int32_t drive, uint32_t size, char* nameField, uint16_t* fileNo) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileCreateCommand(codec, Keywords(), drive, size, nameField, fileNo);
  });
}
uint32_t TelkCommandSlots::CmdFileRead(int32_t drive, const char* nameField, uint16_t fileNo, uint32_t offset,
                                       uint16_t bytes, uint8_t* destination) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileReadCommand(codec, Keywords(), drive, nameField, fileNo, offset, bytes, destination);
  });
}
uint32_t TelkCommandSlots::CmdFileWrite(int32_t drive, const char* nameField, uint16_t fileNo,
                                        uint32_t offset, uint16_t bytes, const uint8_t* source) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileWriteCommand(codec, Keywords(), drive, nameField, fileNo, offset, bytes, source);
  });
}
uint32_t TelkCommandSlots::CmdFileCopy(int32_t srcDrive, uint16_t srcFileNo, const char* srcName,
                                       uint32_t srcOffset, int32_t dstDrive, uint16_t dstFileNo,
                                       const char* dstName, uint32_t dstOffset, uint16_t bytes) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileCopyCommand(codec, Keywords(), {srcDrive, srcFileNo, srcName, srcOffset},
                           {dstDrive, dstFileNo, dstName, dstOffset}, bytes);
  });
}
uint32_t TelkCommandSlots::CmdFileModify2(int32_t drive, uint16_t fileNo, const char* nameField,
                                          uint8_t attribute, uint16_t pattern, const char* newName,
                                          uint16_t timeWord, uint16_t dateWord, uint32_t size) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileModifyAllCommand(codec, Keywords(), drive, fileNo, nameField, attribute, pattern, newName,
                                timeWord, dateWord, size);
  });
}
uint32_t TelkCommandSlots::CmdFileModify1(int32_t drive, uint16_t fileNo, const char* nameField,
                                          uint8_t attribute, uint16_t pattern, const char* newName,
                                          uint32_t size) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileModifyCommand(codec, Keywords(), drive, fileNo, nameField, attribute, pattern, newName, size);
  });
}
uint32_t TelkCommandSlots::CmdFileModify0(int32_t drive, uint16_t fileNo, const char* nameField,
                                          uint16_t pattern, uint16_t timeWord, uint16_t dateWord) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileModifyTimeCommand(codec, Keywords(), drive, fileNo, nameField, pattern, timeWord, dateWord);
  });
}
uint32_t TelkCommandSlots::CmdDriveArrange(int32_t drive) {
  return InUnitCoding(Frame(),
                      [&](const auto& codec) { return DriveArrangeCommand(codec, Keywords(), drive); });
}
uint32_t TelkCommandSlots::CmdFileDirReadHeader(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                                uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileDirectoryCommand(codec, Keywords(), true, drive, firstFileNo, count, fileCount, entries,
                                records);
  });
}
uint32_t TelkCommandSlots::CmdFileDirRead(int32_t drive, uint16_t firstFileNo, uint16_t count,
                                          uint32_t* fileCount, int32_t* entries, uint8_t* records) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileDirectoryCommand(codec, Keywords(), false, drive, firstFileNo, count, fileCount, entries,
                                records);
  });
}
uint32_t TelkCommandSlots::CmdFileDelete(int32_t drive, const char* nameField, uint16_t fileNo) {
  return InUnitCoding(Frame(), [&](const auto& codec) {
    return FileDeleteCommand(codec, Keywords(), drive, nameField, fileNo);
  });
}

}  // namespace lx36
