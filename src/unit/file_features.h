#ifndef LX36_UNIT_FILE_FEATURES_H
#define LX36_UNIT_FILE_FEATURES_H

#include <cstdint>

#include "files/file_copy.h"
#include "files/file_information.h"
#include "files/file_list.h"
#include "files/file_parts.h"
#include "files/file_transfer.h"
#include "files/keyword_setting.h"
#include "files/program_files.h"
#include "files/typed_files.h"

namespace lx36 {

// The file feature sets a unit class lists (unit/unit_assembly.h). Each is a template over a
// slot table with file slots and drive keywords (TelkCommandSlots); every member is a one-line
// forwarder over files/.

// Drive keywords, whole and partial file transfer, copying, the directory and file attributes.
template <typename Slots>
class FileAccess : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides: drive keywords and file transfer.
  uint32_t KeywordSetting(int32_t mode, int32_t drive, const char* keyword) override {
    return DriveKeywordChange(this->Keywords(), this->Link(), mode, drive, keyword);
  }
  uint32_t FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) override {
    return FileFetch(this->Files(), drive, name, type, size, buffer);
  }
  uint32_t FileWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                     const void* buffer) override {
    return FileStore(this->Files(), drive, name, type, size, buffer);
  }
  uint32_t CommonHeaderRead(int32_t drive, const char* name, int32_t type, int32_t* size,
                            void* buffer) override {
    return CommonHeaderFetch(this->Files(), drive, name, type, size, buffer);
  }
  uint32_t CommonHeaderWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                             const void* buffer) override {
    return CommonHeaderStore(this->Files(), drive, name, type, size, buffer);
  }
  uint32_t FilePartsRead(int32_t drive, const char* name, int32_t type, int32_t offset, int32_t length,
                         int32_t* resultSize, void* buffer) override {
    return FileRangeFetch(this->Files(), drive, name, type, offset, length, resultSize, buffer);
  }
  uint32_t FilePartsWrite(int32_t drive, const char* name, int32_t type, int32_t offset, int32_t length,
                          const void* buffer) override {
    return FileRangeStore(this->Files(), drive, name, type, offset, length, buffer);
  }
  uint32_t FileCopy(int32_t srcDrive, const char* srcName, int32_t dstDrive, const char* dstName,
                    int32_t type) override {
    return FileCopyInside(this->Files(), srcDrive, srcName, dstDrive, dstName, type);
  }

  // UnitBase overrides: directory and attribute operations.
  uint32_t FileList(int32_t drive, int32_t* count, void* fileEntryLongs) override {
    return FileListFetch(this->Files(), drive, count, fileEntryLongs);
  }
  uint32_t FileInformationChange4(int32_t drive, const char* name, int32_t type, int32_t year, int32_t month,
                                  int32_t day, int32_t hour, int32_t minute, int32_t second) override {
    return FileTimeChange(this->Files(), drive, name, type, year, month, day, hour, minute, second);
  }
  uint32_t FileInformationChange3(int32_t drive, const char* name, int32_t type, int32_t size) override {
    return FileSizeChange(this->Files(), drive, name, type, size);
  }
  uint32_t FileInformationChange2(int32_t drive, const char* name, int32_t type,
                                  uint32_t attribute) override {
    return FileAttributeChange(this->Files(), drive, name, type, attribute);
  }
  uint32_t FileInformationChange1(int32_t drive, const char* name, int32_t type, uint32_t timeWord,
                                  uint32_t dateWord, uint32_t attribute, int32_t size) override {
    return FileEntryChange(this->Files(), drive, name, type, timeWord, dateWord, attribute, size);
  }
  uint32_t FileDelete(int32_t drive, const char* name, int32_t type) override {
    return FileRemove(this->Files(), drive, name, type);
  }
};

// Programs and the typed files (device initial values, parameters, device comments), and
// arranging a drive.
template <typename Slots>
class ProgramFiles : public Slots {
 public:
  using Slots::Slots;

  // UnitBase overrides.
  uint32_t ProgramRead(int32_t drive, const char* name, uint32_t* size, void* buffer, int32_t startStep,
                       int32_t stepCount) override {
    return ProgramFetch(this->Files(), drive, name, size, buffer, startStep, stepCount);
  }
  uint32_t ProgramWrite(int32_t drive, const char* name, int32_t size, const void* buffer, int32_t startStep,
                        int32_t stepCount, int32_t reserveSteps) override {
    return ProgramStore(this->Files(), drive, name, size, buffer, startStep, stepCount, reserveSteps);
  }
  uint32_t ProgramSizeRead(int32_t drive, const char* name, uint32_t* size) override {
    return ProgramSizeFetch(this->Files(), drive, name, size);
  }
  uint32_t ProgramRunSizeRead(int32_t drive, const char* name, uint32_t* size) override {
    return ProgramRunSizeFetch(this->Files(), drive, name, size);
  }
  uint32_t DeviceInitialRead(int32_t drive, const char* name, int32_t* size, void* buffer) override {
    return DeviceInitialFetch(this->Files(), drive, name, size, buffer);
  }
  uint32_t DeviceInitialWrite(int32_t drive, const char* name, int32_t size, const void* buffer) override {
    return DeviceInitialStore(this->Files(), drive, name, size, buffer);
  }
  uint32_t ParameterRead(int32_t drive, int32_t selector, int32_t* size, void* buffer) override {
    return ParameterFetch(this->Files(), drive, selector, size, buffer);
  }
  uint32_t ParameterWrite(int32_t drive, int32_t selector, int32_t size, const void* buffer) override {
    return ParameterStore(this->Files(), drive, selector, size, buffer);
  }
  uint32_t DeviceCommentRead(int32_t drive, const char* name, int32_t* size, void* buffer) override {
    return DeviceCommentFetch(this->Files(), drive, name, size, buffer);
  }
  uint32_t DeviceCommentWrite(int32_t drive, const char* name, int32_t size, const void* buffer) override {
    return DeviceCommentStore(this->Files(), drive, name, size, buffer);
  }
  uint32_t DriveArrange(int32_t drive) override { return DriveArrangeChecked(this->Files(), drive); }
};

}  // namespace lx36

#endif
