#include "unit/ether_unit_vora.h"

#include "device/batch_access.h"
#include "device/bit_access.h"
#include "device/device_address.h"
#include "device/device_name.h"
#include "device/monitor_access.h"
#include "device/point_list_request.h"
#include "device/random_access.h"
#include "frame/batch_commands.h"
#include "frame/codec.h"
#include "frame/data_send_receive.h"
#include "frame/device_field.h"
#include "frame/frame_exchange.h"

namespace lx36 {

EtherUnitVora::EtherUnitVora(CpuModule* cpuModuleRecord, uint32_t hostValue, PortModule* portModuleRecord)
    : EtherUnit(cpuModuleRecord, hostValue, portModuleRecord) {}

uint32_t EtherUnitVora::DataSendReceive(int32_t sendLength, const void* sendData, int32_t* receiveLength,
                                        void* receiveData) {
  return PassThroughExchange(Link(), sendLength, sendData, receiveLength, receiveData);
}

uint32_t EtherUnitVora::DeviceRead(const CString* name, int32_t count, int32_t* countOut, uint16_t* values) {
  return RunRead(Devices(), *name, count, countOut, values);
}
uint32_t EtherUnitVora::DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                                    const uint16_t* values) {
  return RunWrite(Devices(), *name, count, countOut, values);
}
uint32_t EtherUnitVora::DeviceMemoryRead(int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                                         uint16_t* values) {
  return BlocksRead(Devices(), totalBytes, blockCount, blocks, values);
}
uint32_t EtherUnitVora::DeviceMemoryWrite(int32_t blockCount, const DeviceBlock* blocks,
                                          const uint16_t* values) {
  return BlocksWrite(Devices(), blockCount, blocks, values);
}
uint32_t EtherUnitVora::DeviceRandomRead(const CString* names, int32_t count, intptr_t, intptr_t, intptr_t,
                                         uint16_t* values) {
  return RandomDevicesRead(Devices(), names, count, values);
}
uint32_t EtherUnitVora::DeviceRandomWrite(const CString* names, int32_t count, const uint16_t* values) {
  return RandomDevicesWrite(Devices(), names, count, values);
}
uint32_t EtherUnitVora::BitDeviceON(const CString* name) { return BitDeviceSet(Devices(), *name, true); }
uint32_t EtherUnitVora::BitDeviceOFF(const CString* name) { return BitDeviceSet(Devices(), *name, false); }
uint32_t EtherUnitVora::DeviceCheck(DeviceCheckRecord* record) { return DeviceCheckRead(Cpu(), record); }

uint32_t EtherUnitVora::DeviceKindGet(const CString& name, uint32_t* accessClass) {
  return DeviceAccessClassOf(Devices(), name, accessClass);
}

uint32_t EtherUnitVora::CmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  if (binaryFrames) return BinCmdBatchReadBit(pointName, n, values);
  return BatchReadBit(AsciiCodec(Frame()), &pointName, n, values);
}
uint32_t EtherUnitVora::CmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) {
  if (binaryFrames) return BinCmdBatchReadWord(pointName, n, values);
  return BatchReadWord(AsciiCodec(Frame()), &pointName, n, values);
}
uint32_t EtherUnitVora::CmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) {
  if (binaryFrames) return BinCmdBatchWriteWord(pointName, n, values);
  return BatchWriteWord(AsciiCodec(Frame()), &pointName, n, values);
}

uint32_t EtherUnitVora::CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  if (binaryFrames) return BinCmdRandomWriteBit(names, points, values);
  return RandomWriteBit(AsciiCodec(Frame()), names, points, values);
}
uint32_t EtherUnitVora::CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                      uint16_t* words) {
  if (binaryFrames) return BinCmdRandomRead(names, wordPoints, doubleWordPoints, words);
  return RandomRead(AsciiCodec(Frame()), names, wordPoints, doubleWordPoints, words);
}
uint32_t EtherUnitVora::CmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                           uint16_t doubleWordPoints, const uint16_t* values) {
  if (binaryFrames) return BinCmdRandomWriteWord(names, wordPoints, doubleWordPoints, values);
  return RandomWriteWord(AsciiCodec(Frame()), names, wordPoints, doubleWordPoints, values);
}
uint32_t EtherUnitVora::CmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                         uint16_t doubleWordPoints) {
  if (binaryFrames) return BinCmdMonitorRegist(names, wordPoints, doubleWordPoints);
  return MonitorRegist(AsciiCodec(Frame()), names, wordPoints, doubleWordPoints);
}
uint32_t EtherUnitVora::CmdMonitorRead(uint16_t points, uint16_t* raw) {
  if (binaryFrames) return BinCmdMonitorRead(points, raw);
  return MonitorRead(AsciiCodec(Frame()), points, raw);
}

void EtherUnitVora::FrameHeaderMake(uint32_t dataLength, const char* command, const char* subcommand) {
  AsciiHeaderWrite(Link(), dataLength, command, subcommand);
}
uint32_t EtherUnitVora::FrameExchange(int32_t length) { return AsciiFrameExchange(Link(), length); }
void EtherUnitVora::DeviceFieldMake(const CString& pointName, char* field) {
  AsciiDeviceFieldWrite(pointName, field);
}
uint32_t EtherUnitVora::DeviceNameConvert(const CString& name, CString* code, int32_t* number, uint32_t* kind,
                                          uint32_t* radix) {
  return DeviceNameParse(Cpu(), name, code, number, kind, radix);
}

uint32_t EtherUnitVora::BinCmdBatchReadBit(const CString& pointName, uint16_t n, uint16_t* values) {
  return BatchReadBit(BinaryCodec(Frame()), &pointName, n, values);
}
uint32_t EtherUnitVora::BinCmdBatchReadWord(const CString& pointName, uint16_t n, uint16_t* values) {
  return BatchReadWord(BinaryCodec(Frame()), &pointName, n, values);
}
uint32_t EtherUnitVora::BinCmdBatchWriteWord(const CString& pointName, uint16_t n, const uint16_t* values) {
  return BatchWriteWord(BinaryCodec(Frame()), &pointName, n, values);
}

uint32_t EtherUnitVora::BinCmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  return RandomWriteBit(BinaryCodec(Frame()), names, points, values);
}
uint32_t EtherUnitVora::BinCmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                         uint16_t* words) {
  return RandomRead(BinaryCodec(Frame()), names, wordPoints, doubleWordPoints, words);
}
uint32_t EtherUnitVora::BinCmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                              uint16_t doubleWordPoints, const uint16_t* values) {
  return RandomWriteWord(BinaryCodec(Frame()), names, wordPoints, doubleWordPoints, values);
}

void EtherUnitVora::BinFrameHeaderMake(uint16_t dataLength, uint16_t command, uint16_t subcommand) {
  BinaryHeaderWrite(Link(), dataLength, command, subcommand);
}
uint32_t EtherUnitVora::BinFrameExchange(int32_t length) { return BinaryFrameExchange(Link(), length); }
uint32_t EtherUnitVora::BinDeviceFieldMake(const CString& pointName, uint8_t* field) {
  return BinaryDeviceFieldWrite(pointName, field);
}

uint32_t EtherUnitVora::BinCmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                            uint16_t doubleWordPoints) {
  return MonitorRegist(BinaryCodec(Frame()), names, wordPoints, doubleWordPoints);
}
uint32_t EtherUnitVora::BinCmdMonitorRead(uint16_t points, uint16_t* raw) {
  return MonitorRead(BinaryCodec(Frame()), points, raw);
}

}  // namespace lx36
