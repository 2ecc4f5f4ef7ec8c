#include "device/batch_access.h"

#include <cstdint>
#include <type_traits>

#include "device/converted_device.h"
#include "frame/batch_commands.h"
#include "frame/chunked_transfer.h"
#include "frame/request_limit.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {
namespace {

// The words one batch read or write request can carry.
uint32_t ReadLimit(DeviceSlots& unit) {
  return RequestLimitThatFits(unit.Frame(), LimitBatchRead, [](const auto& codec, uint32_t n) {
    return BatchReadWord(codec, nullptr, static_cast<uint16_t>(n), nullptr);
  });
}
uint32_t WriteLimit(DeviceSlots& unit) {
  return RequestLimitThatFits(unit.Frame(), LimitBatchWrite, [](const auto& codec, uint32_t n) {
    return BatchWriteWord(codec, nullptr, static_cast<uint16_t>(n), nullptr);
  });
}

int32_t PointsPerWord(uint32_t kind) { return kind == DeviceKindBit ? 16 : 1; }

uint32_t CheckFileRegisterRun(const CString& name, const ConvertedDevice& device, int64_t count) {
  return device.kind == DeviceKindFileRegister ? FileRegisterRunCheck(name, device.number, count) : 0;
}

// A run whose last device number does not fit 32 bits cannot be addressed.
uint32_t CheckRunEnd(const ConvertedDevice& device, int64_t count) {
  const int64_t last = device.number + PointsPerWord(device.kind) * count - 1;
  return last > INT32_MAX ? ErrSizeInvalid : 0;
}

// The checks of one run before anything is sent, in the order the operations report them.
uint32_t CheckRun(const CString& name, const ConvertedDevice& device, int32_t count) {
  if (DeviceKindIsDigit(device.kind) || DeviceKindIsWordBit(device.kind) || device.number < 0)
    return ErrDeviceInvalid;
  if (count < 1) return ErrSizeInvalid;
  const uint32_t result = CheckFileRegisterRun(name, device, count);
  return result != 0 ? result : CheckRunEnd(device, count);
}

// The check of one block of a block list: its count is examined only when its turn comes.
uint32_t CheckBlock(const DeviceBlock& block, const ConvertedDevice& device) {
  if (device.kind == DeviceKindDoubleWord || DeviceKindIsDigit(device.kind) ||
      DeviceKindIsWordBit(device.kind) || device.number < 0) {
    return ErrDeviceInvalid;
  }
  if (block.count < 1) return 0;
  const uint32_t result = CheckFileRegisterRun(block.name, device, block.count);
  return result != 0 ? result : CheckRunEnd(device, block.count);
}

// Reads into values, or writes from it, one checked run of count words.
template <typename Word>
uint32_t SendRun(DeviceSlots& unit, const ConvertedDevice& device, int32_t count, uint32_t limit,
                 Word* values) {
  const int64_t pointsPerWord = PointsPerWord(device.kind);
  return RunChunks(unit.Link(), count, limit, ChunkOrder::kEndFirst, [&](const Chunk& chunk) {
    CString pointName;
    const uint32_t named = DevicePointName(device, device.number + pointsPerWord * chunk.index, &pointName);
    if (named != 0) return named;
    const auto n = static_cast<uint16_t>(chunk.count);
    if constexpr (std::is_const<Word>::value) {
      return unit.CmdBatchWriteWord(pointName, n, values + chunk.index);
    } else {
      return unit.CmdBatchReadWord(pointName, n, values + chunk.index);
    }
  });
}

template <typename Word>
uint32_t TransferRun(DeviceSlots& unit, const CString& name, int32_t count, Word* values) {
  ConvertedDevice device;
  uint32_t result = ConvertDevice(unit, name, &device);
  if (result != 0) return result;
  result = CheckRun(name, device, count);
  if (result != 0) return result;
  return SendRun(unit, device, count, std::is_const<Word>::value ? WriteLimit(unit) : ReadLimit(unit),
                 values);
}

// Checks every block before anything is sent, adds the planned requests of each to
// the link's progress plan and, when totalBytes is given, the size of each to it.
uint32_t CheckBlocks(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks, uint32_t limit,
                     int32_t* totalBytes) {
  int64_t bytes = 0;
  for (int32_t i = 0; i < blockCount; ++i) {
    ConvertedDevice device;
    uint32_t result = ConvertDevice(unit, blocks[i].name, &device);
    if (result == 0) result = CheckBlock(blocks[i], device);
    if (result != 0) return result;
    // A block of no words is refused when its turn comes; it adds nothing, so that a buffer
    // sized by the answer always holds the blocks sent before it.
    if (blocks[i].count > 0) bytes += 2 * static_cast<int64_t>(blocks[i].count);
    if (bytes > INT32_MAX) return ErrSizeInvalid;
    if (totalBytes != nullptr) *totalBytes = static_cast<int32_t>(bytes);
    unit.Link().ProgressPlanMore(RequestsFor(blocks[i].count, limit));
  }
  return 0;
}

template <typename Word>
uint32_t TransferBlocks(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks, uint32_t limit,
                        Word* values) {
  int64_t offset = 0;
  for (int32_t i = 0; i < blockCount; ++i) {
    ConvertedDevice device;
    uint32_t result = ConvertDevice(unit, blocks[i].name, &device);
    if (result == 0) result = CheckRun(blocks[i].name, device, blocks[i].count);
    if (result == 0) result = SendRun(unit, device, blocks[i].count, limit, values + offset);
    if (result != 0) return result;
    offset += blocks[i].count;
  }
  return 0;
}

}  // namespace

uint32_t RunRead(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut, uint16_t* values) {
  *countOut = count;
  return TransferRun(unit, name, count, values);
}

uint32_t RunWrite(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut,
                  const uint16_t* values) {
  *countOut = count;
  return TransferRun(unit, name, count, values);
}

uint32_t BlocksRead(DeviceSlots& unit, int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                    uint16_t* values) {
  if (blockCount < 1) return ErrSizeInvalid;
  const uint32_t limit = ReadLimit(unit);
  *totalBytes = 0;
  if (limit == 0) return ErrSizeInvalid;
  const uint32_t result = CheckBlocks(unit, blockCount, blocks, limit, totalBytes);
  if (result != 0 || values == nullptr) return result;
  return TransferBlocks(unit, blockCount, blocks, limit, values);
}

uint32_t BlocksWrite(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks,
                     const uint16_t* values) {
  if (blockCount < 1) return ErrSizeInvalid;
  const uint32_t limit = WriteLimit(unit);
  if (limit == 0) return ErrSizeInvalid;
  const uint32_t result = CheckBlocks(unit, blockCount, blocks, limit, nullptr);
  if (result != 0) return result;
  return TransferBlocks(unit, blockCount, blocks, limit, values);
}

}  // namespace lx36
