#ifndef LX36_UNIT_VORA_COMMAND_SLOTS_H
#define LX36_UNIT_VORA_COMMAND_SLOTS_H

#include "device/device_state.h"
#include "frame/frame_slots.h"
#include "unit/ether_unit.h"
#include "unit/unit_device_slots.h"
#include "unit/unit_frame.h"

namespace lx36 {

// The slot table of every unit class with command slots: it introduces the protected command
// slots 244 to 267; composite operations call them on their own object, so a host's or a class's
// own form of a slot is the one they use. It performs no public operation: each unit class lists
// the feature sets it performs (unit/device_features.h and the others), and every operation it
// does not list answers ErrUnsupported as UnitBase's slot does.
//
// How a class has its coding: each command is one builder over the codec (frame/codec.h).
// Whether a unit is binary is kept once, in binaryFrames, set by BinaryCommandSlots alone: slots
// 245 to 252 pass a binary unit's calls to their binary slots 257 to 267, a command slot without
// a binary slot of its own runs its builder over InUnitCoding, and sizing asks BinaryFrames.
// Composite operations never choose. The codec reaches the unit through its frame slots
// (Frame(), unit/unit_frame.h), the device operations through its device slots (Devices()).
//
// Every slot is defined in unit/vora_command_slots.cpp, a one-line forwarder over frame/ (the
// header, exchange, device field and batch builders) or device/ (the random and monitor
// builders); slots 245 to 252 first hand a binary unit's call to their binary slot. The device
// operations' state is a second, non-polymorphic base: it adds no table entry.
class VoraCommandSlots : public EtherUnit, public DeviceState {
 public:
  VoraCommandSlots(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord);

  // One slot a line, its number aligned on the right.
  // clang-format off
  // Protected operations (slots 244 to 267): called only by the unit's own code and its tests.
  virtual uint32_t DeviceKindGet(const CString& name, uint32_t* accessClass);                      // 244
  virtual uint32_t CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values);        // 245
  virtual uint32_t CmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values);       // 246
  virtual uint32_t CmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values);  // 247
  virtual uint32_t CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values);  // 248
  virtual uint32_t CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                 uint16_t* words);                                                 // 249
  virtual uint32_t CmdRandomWriteWord(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                      const uint16_t* values);                                     // 250
  virtual uint32_t CmdMonitorRegist(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints);  // 251
  virtual uint32_t CmdMonitorRead(uint16_t points, uint16_t* raw);                                 // 252
  virtual void FrameHeaderMake(uint32_t dataLength, const char* command, const char* subcommand);  // 253
  virtual uint32_t FrameExchange(int32_t length);                                                  // 254
  virtual void DeviceFieldMake(const CString& pointName, char* field);                             // 255
  virtual uint32_t DeviceNameConvert(const CString& name, CString* code, int32_t* number, uint32_t* kind,
                                     uint32_t* radix);                                             // 256
  virtual uint32_t BinCmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values);     // 257
  virtual uint32_t BinCmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values);    // 258
  virtual uint32_t BinCmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values);  // 259
  virtual uint32_t BinCmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values);  // 260
  virtual uint32_t BinCmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                    uint16_t* words);                                              // 261
  virtual uint32_t BinCmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                         uint16_t doubleWordPoints, const uint16_t* values);       // 262
  virtual void BinFrameHeaderMake(uint16_t dataLength, uint16_t command, uint16_t subcommand);     // 263
  virtual uint32_t BinFrameExchange(int32_t length);                                               // 264
  virtual uint32_t BinDeviceFieldMake(const CString& pointName, uint8_t* field);                   // 265
  virtual uint32_t BinCmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                       uint16_t doubleWordPoints);                                 // 266
  virtual uint32_t BinCmdMonitorRead(uint16_t points, uint16_t* raw);                              // 267
  // clang-format on

  // True in the binary classes (set by BinaryCommandSlots alone); what chooses the coding of
  // slots 245 to 252 and sizes a request of the unit's coding. A property rather than a
  // virtual, so that the unit's table holds the operation slots and nothing between them.
  bool BinaryFrames() const { return binaryFrames; }

  // What the frame layer sees of the unit. A unit is handed as its frame slots wherever they are
  // asked for (a codec, a request limit).
  FrameSlots& Frame() { return frame_; }
  // NOLINTNEXTLINE(google-explicit-constructor)
  operator FrameSlots&() { return frame_; }
  // What the device operations see of the unit.
  DeviceSlots& Devices() { return devices_; }

 protected:
  bool binaryFrames = false;

 private:
  UnitFrame frame_{*this};
  UnitDeviceSlots devices_{*this};
};

// A binary class: the one place a unit's coding is set. Slots 245 to 252 then pass their
// arguments, in the same order, to the binary slots 257 to 267, and sizing measures binary
// requests (BinaryFrames).
template <typename Base>
class BinaryCommandSlots : public Base {
 public:
  BinaryCommandSlots(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord)
      : Base(cpuModuleRecord, hostValue, portModuleRecord) {
    this->binaryFrames = true;
  }
};

}  // namespace lx36

#endif
