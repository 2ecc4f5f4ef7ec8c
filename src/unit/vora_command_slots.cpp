#include "unit/vora_command_slots.h"

#include "device/device_address.h"
#include "device/device_name.h"
#include "device/monitor_access.h"
#include "device/point_list_request.h"
#include "device/random_access.h"
#include "frame/batch_commands.h"
#include "frame/codec.h"
#include "frame/device_field.h"
#include "frame/frame_exchange.h"

namespace lx36 {

VoraCommandSlots::VoraCommandSlots(CpuModule* cpuModuleRecord, uint32_t hostValue,
                                   PortModule* portModuleRecord)
    : EtherUnit(cpuModuleRecord, hostValue, portModuleRecord) {}

uint32_t VoraCommandSlots::DeviceKindGet(const CString& name, uint32_t* accessClass) {
  return DeviceAccessClassOf(Devices(), name, accessClass);
}

uint32_t VoraCommandSlots::CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  if (binaryFrames) return BinCmdBatchReadBit(pointName, n, values);
  return BatchReadBit(AsciiCodec(Frame()), &pointName, n, values);
}
uint32_t VoraCommandSlots::CmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) {
  if (binaryFrames) return BinCmdBatchReadWord(pointName, n, values);
  return BatchReadWord(AsciiCodec(Frame()), &pointName, n, values);
}
uint32_t VoraCommandSlots::CmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) {
  if (binaryFrames) return BinCmdBatchWriteWord(pointName, n, values);
  return BatchWriteWord(AsciiCodec(Frame()), &pointName, n, values);
}

uint32_t VoraCommandSlots::CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  if (binaryFrames) return BinCmdRandomWriteBit(names, points, values);
  return RandomWriteBit(AsciiCodec(Frame()), names, points, values);
}
uint32_t VoraCommandSlots::CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                         uint16_t* words) {
  if (binaryFrames) return BinCmdRandomRead(names, wordPoints, doubleWordPoints, words);
  return RandomRead(AsciiCodec(Frame()), names, wordPoints, doubleWordPoints, words);
}
uint32_t VoraCommandSlots::CmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                              uint16_t doubleWordPoints, const uint16_t* values) {
  if (binaryFrames) return BinCmdRandomWriteWord(names, wordPoints, doubleWordPoints, values);
  return RandomWriteWord(AsciiCodec(Frame()), names, wordPoints, doubleWordPoints, values);
}
uint32_t VoraCommandSlots::CmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                            uint16_t doubleWordPoints) {
  if (binaryFrames) return BinCmdMonitorRegist(names, wordPoints, doubleWordPoints);
  return MonitorRegist(AsciiCodec(Frame()), names, wordPoints, doubleWordPoints);
}
uint32_t VoraCommandSlots::CmdMonitorRead(uint16_t points, uint16_t* raw) {
  if (binaryFrames) return BinCmdMonitorRead(points, raw);
  return MonitorRead(AsciiCodec(Frame()), points, raw);
}

void VoraCommandSlots::FrameHeaderMake(uint32_t dataLength, const char* command, const char* subcommand) {
  AsciiHeaderWrite(Link(), dataLength, command, subcommand);
}
uint32_t VoraCommandSlots::FrameExchange(int32_t length) { return AsciiFrameExchange(Link(), length); }
void VoraCommandSlots::DeviceFieldMake(const CString& pointName, char* field) {
  AsciiDeviceFieldWrite(pointName, field);
}
uint32_t VoraCommandSlots::DeviceNameConvert(const CString& name, CString* code, int32_t* number,
                                             uint32_t* kind, uint32_t* radix) {
  return DeviceNameParse(Cpu(), name, code, number, kind, radix);
}

uint32_t VoraCommandSlots::BinCmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  return BatchReadBit(BinaryCodec(Frame()), &pointName, n, values);
}
uint32_t VoraCommandSlots::BinCmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) {
  return BatchReadWord(BinaryCodec(Frame()), &pointName, n, values);
}
uint32_t VoraCommandSlots::BinCmdBatchWriteWord(const CString& pointName, uint16_t n,
                                                const uint16_t* values) {
  return BatchWriteWord(BinaryCodec(Frame()), &pointName, n, values);
}

uint32_t VoraCommandSlots::BinCmdRandomWriteBit(const CString* names, uint16_t points,
                                                const uint16_t* values) {
  return RandomWriteBit(BinaryCodec(Frame()), names, points, values);
}
uint32_t VoraCommandSlots::BinCmdRandomRead(const CString* names, uint16_t wordPoints,
                                            uint16_t doubleWordPoints, uint16_t* words) {
  return RandomRead(BinaryCodec(Frame()), names, wordPoints, doubleWordPoints, words);
}
uint32_t VoraCommandSlots::BinCmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                                 uint16_t doubleWordPoints, const uint16_t* values) {
  return RandomWriteWord(BinaryCodec(Frame()), names, wordPoints, doubleWordPoints, values);
}

void VoraCommandSlots::BinFrameHeaderMake(uint16_t dataLength, uint16_t command, uint16_t subcommand) {
  BinaryHeaderWrite(Link(), dataLength, command, subcommand);
}
uint32_t VoraCommandSlots::BinFrameExchange(int32_t length) { return BinaryFrameExchange(Link(), length); }
uint32_t VoraCommandSlots::BinDeviceFieldMake(const CString& pointName, uint8_t* field) {
  return BinaryDeviceFieldWrite(pointName, field);
}

uint32_t VoraCommandSlots::BinCmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                               uint16_t doubleWordPoints) {
  return MonitorRegist(BinaryCodec(Frame()), names, wordPoints, doubleWordPoints);
}
uint32_t VoraCommandSlots::BinCmdMonitorRead(uint16_t points, uint16_t* raw) {
  return MonitorRead(BinaryCodec(Frame()), points, raw);
}

}  // namespace lx36
