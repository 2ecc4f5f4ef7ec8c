/*
 * Adapts a full-service unit to a narrower one by overriding its public operations in a class
 * template placed on top of either coding. Device access, monitor registration and identification
 * get bodies of their own, which are defined outside the class. The refused services return
 * ErrUnsupported at once, so no frame is built and no argument is read or written. Operations that
 * are not overridden, such as BufferRead and DeviceMonitorRead, still run the inherited code. Two
 * thin classes fix the base to the ASCII or the binary unit, and the extern template lines leave
 * the generation of the shared code to one source file.
 */
#ifndef LX36_UNIT_ETHER_UNIT_NLK60_H
#define LX36_UNIT_ETHER_UNIT_NLK60_H

#include "unit/ether_unit_telk.h"

namespace lx36 {

// The network-module variant: word devices only, identified by "W0". One set of overrides
// serves both codings; the coding follows from the inherited command slots.
template <typename TelkBase>
class NLK60Operations : public TelkBase {
 public:
  using TelkBase::TelkBase;

  // EtherUnitTelk overrides: word devices only, own identification.
  uint32_t Confirmation(intptr_t first, uint32_t* code, char* model) override;
  // The base class is a template parameter, so the body must reach inherited members through
  // this-> or a qualified name; an unqualified name is not looked up in a dependent base and fails
  // to compile.
  uint32_t DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) override;
  uint32_t DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                       const uint16_t* values) override;
  uint32_t DeviceMemoryRead(int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                            uint16_t* values) override;
  uint32_t DeviceMemoryWrite(int32_t blockCount, const DeviceBlock* blocks, const uint16_t* values) override;
  // DeviceMonitorRead is not overridden here, so the list registered by this method is read back
  // by the inherited code. Whatever it leaves in monitorCount and monitorTable must therefore keep
  // the form that code expects.
  uint32_t DeviceMonitorRegist(const char* const* names, int32_t* limit, int32_t count) override;
  uint32_t DeviceCheck(DeviceCheckRecord* record) override;

  // EtherUnitTelk overrides: services a network module does not offer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
  uint32_t DeviceRandomRead(const CString* names, int32_t count, intptr_t a3, intptr_t a4, intptr_t a5,
                            uint16_t* values) override {
    // The values array keeps whatever the caller had in it, so the return code must be tested
    // before the array is used.
    return ErrUnsupported;
  }
  uint32_t DeviceRandomWrite(const CString* names, int32_t count, const uint16_t* values) override {
    return ErrUnsupported;
  }
  // The name is not looked at, so every argument, even a null pointer, gives the same result.
  uint32_t BitDeviceON(const CString* name) override { return ErrUnsupported; }
  uint32_t BitDeviceOFF(const CString* name) override { return ErrUnsupported; }
  uint32_t ClockDataRead(ClockRecord* clock) override { return ErrUnsupported; }
  uint32_t ClockDataWrite(const ClockRecord* clock, int32_t zero, intptr_t a3) override {
    return ErrUnsupported;
  }
  // Neither the size nor the block is written; a caller that ignores the return code would go on
  // with its own old size.
  uint32_t ErrorInformationRead(int32_t* size, uint16_t* block) override { return ErrUnsupported; }
  uint32_t StatusInformationRead(void* statusRecord) override { return ErrUnsupported; }
  // The five remote operations stop here, before any CmdRemote slot is called, so the state of the
  // controller does not change.
  uint32_t RemoteRun(const void* record) override { return ErrUnsupported; }
  uint32_t RemoteStop(const void* record) override { return ErrUnsupported; }
  uint32_t RemotePause(const void* record) override { return ErrUnsupported; }
  uint32_t RemoteReset(const void* record) override { return ErrUnsupported; }
  uint32_t RemoteLatchClear(const void* record) override { return ErrUnsupported; }
  uint32_t BreakdownHistoryRead(int32_t drive, const char* name, int32_t* size, void* buffer) override {
    return ErrUnsupported;
  }
  // The call changes neither driveKeyword nor driveKeywordUse; the inherited arrays exist in this
  // class too, but a keyword cannot be set through this operation.
  uint32_t KeywordSetting(int32_t mode, int32_t drive, const char* keyword) override {
    return ErrUnsupported;
  }
  // The file operations are refused at this public level only. The inherited CmdFile slots stay in
  // the class and still work on direct calls, so a new public file operation in the base would be
  // open here until it is overridden as well.
  uint32_t FileRead(int32_t drive, const char* name, int32_t type, int32_t* size, void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t FileWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                     const void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t CommonHeaderRead(int32_t drive, const char* name, int32_t type, int32_t* size,
                            void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t CommonHeaderWrite(int32_t drive, const char* name, int32_t type, int32_t size,
                             const void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t FilePartsRead(int32_t drive, const char* name, int32_t type, int32_t offset, int32_t length,
                         int32_t* resultSize, void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t FilePartsWrite(int32_t drive, const char* name, int32_t type, int32_t offset, int32_t length,
                          const void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t FileCopy(int32_t srcDrive, const char* srcName, int32_t dstDrive, const char* dstName,
                    int32_t type) override {
    return ErrUnsupported;
  }

  // The size keeps its old value on refusal, so it cannot serve as a sign that a program was
  // found.
  uint32_t ProgramRead(int32_t drive, const char* name, uint32_t* size, void* buffer, int32_t startStep,
                       int32_t stepCount) override {
    return ErrUnsupported;
  }
  uint32_t ProgramWrite(int32_t drive, const char* name, int32_t size, const void* buffer, int32_t startStep,
                        int32_t stepCount, int32_t reserveSteps) override {
    return ErrUnsupported;
  }
  uint32_t ProgramSizeRead(int32_t drive, const char* name, uint32_t* size) override {
    return ErrUnsupported;
  }
  uint32_t ProgramRunSizeRead(int32_t drive, const char* name, uint32_t* size) override {
    return ErrUnsupported;
  }
  uint32_t DeviceInitialRead(int32_t drive, const char* name, int32_t* size, void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t DeviceInitialWrite(int32_t drive, const char* name, int32_t size, const void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t ParameterRead(int32_t drive, int32_t selector, int32_t* size, void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t ParameterWrite(int32_t drive, int32_t selector, int32_t size, const void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t DeviceCommentRead(int32_t drive, const char* name, int32_t* size, void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t DeviceCommentWrite(int32_t drive, const char* name, int32_t size, const void* buffer) override {
    return ErrUnsupported;
  }
  uint32_t DriveArrange(int32_t drive) override { return ErrUnsupported; }
  // The count is not set to zero, so a loop over the entries must depend on the return code and
  // not on the count.
  uint32_t FileList(int32_t drive, int32_t* count, void* fileEntryLongs) override { return ErrUnsupported; }
  uint32_t FileInformationChange4(int32_t drive, const char* name, int32_t type, int32_t year, int32_t month,
                                  int32_t day, int32_t hour, int32_t minute, int32_t second) override {
    return ErrUnsupported;
  }
  uint32_t FileInformationChange3(int32_t drive, const char* name, int32_t type, int32_t size) override {
    return ErrUnsupported;
  }
  uint32_t FileInformationChange2(int32_t drive, const char* name, int32_t type,
                                  uint32_t attribute) override {
    return ErrUnsupported;
  }
  uint32_t FileInformationChange1(int32_t drive, const char* name, int32_t type, uint32_t timeWord,
                                  uint32_t dateWord, uint32_t attribute, int32_t size) override {
    return ErrUnsupported;
  }
  uint32_t FileDelete(int32_t drive, const char* name, int32_t type) override { return ErrUnsupported; }
#pragma GCC diagnostic pop
};

// The ASCII form: the command slots come straight from EtherUnitTelk, and binaryFrames keeps its
// initial false.
class EtherUnitNLK60 : public NLK60Operations<EtherUnitTelk> {
 public:
  using NLK60Operations<EtherUnitTelk>::NLK60Operations;
};

// The binary form: a batch read started here calls CmdBatchReadWord, which BinaryCommandSlots
// turns into BinCmdBatchReadWord. Its constructor has also set binaryFrames to true, so requests
// are sized for the same coding.
class EtherUnitNLK60Binary : public NLK60Operations<EtherUnitTelkBinary> {
 public:
  using NLK60Operations<EtherUnitTelkBinary>::NLK60Operations;
};

// These declarations stop each including file from generating the members itself. One source file
// must hold the matching explicit instantiations, and a third base class would need its own pair,
// or the members defined outside the class are missing at link time.
extern template class NLK60Operations<EtherUnitTelk>;
extern template class NLK60Operations<EtherUnitTelkBinary>;

}  // namespace lx36

#endif
