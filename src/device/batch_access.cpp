#include "device/batch_access.h"

#include <cstdint>
#include <memory>
#include <type_traits>

#include "device/device_address.h"
#include "frame/batch_commands.h"
#include "frame/chunked_transfer.h"
#include "frame/request_limit.h"
#include "lx36ether/lx36ether.h"
#include "platform/working_storage.h"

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

uint32_t CheckFileRegisterRun(const CString& name, const DeviceAddress& device, int64_t count) {
  return device.kind == DeviceKindFileRegister ? FileRegisterRunCheck(name, device.number, count) : 0;
}

// A run whose last device number does not fit 32 bits cannot be addressed.
uint32_t CheckRunEnd(const DeviceAddress& device, int64_t count) {
  const int64_t last = device.number + PointsPerWord(device.kind) * count - 1;
  return last > INT32_MAX ? ErrSizeInvalid : 0;
}

// The checks of one run before anything is sent, in the order the operations report them.
uint32_t CheckRun(const CString& name, const DeviceAddress& device, int32_t count) {
  if (DeviceKindIsDigit(device.kind) || DeviceKindIsWordBit(device.kind) || device.number < 0)
    return ErrDeviceInvalid;
  if (count < 1) return ErrSizeInvalid;
  const uint32_t result = CheckFileRegisterRun(name, device, count);
  return result != 0 ? result : CheckRunEnd(device, count);
}

// The check of one block of a block list: its count is examined only when its turn comes.
uint32_t CheckBlock(const DeviceBlock& block, const DeviceAddress& device) {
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
uint32_t SendRun(DeviceSlots& unit, const DeviceAddress& device, int32_t count, uint32_t limit,
                 Word* values) {
  const int64_t pointsPerWord = PointsPerWord(device.kind);
  return RunChunks(unit.Link(), count, limit, ChunkOrder::kEndFirst, [&](const Chunk& chunk) {
    CString pointName;
    const uint32_t named = PointNameOf(device, device.number + pointsPerWord * chunk.index, &pointName);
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
uint32_t TransferRun(DeviceSlots& unit, const CString& name, const DeviceAddress& device, int32_t count,
                     Word* values) {
  const uint32_t result = CheckRun(name, device, count);
  if (result != 0) return result;
  return SendRun(unit, device, count, std::is_const<Word>::value ? WriteLimit(unit) : ReadLimit(unit),
                 values);
}

template <typename Word>
uint32_t ParseAndTransferRun(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut,
                             Word* values) {
  *countOut = count;
  DeviceAddress device;
  const uint32_t result = DeviceAddressParse(unit, name, &device);
  return result != 0 ? result : TransferRun(unit, name, device, count, values);
}

// Checks every block before anything is sent, adds the planned requests of each to the link's
// progress plan and, when totalBytes is given, the size of each to it. Each block is parsed
// into parseInto first, unless it is null (addresses hold them already).
uint32_t CheckBlocks(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks, uint32_t limit,
                     int32_t* totalBytes, DeviceAddress* parseInto, const DeviceAddress* addresses) {
  int64_t bytes = 0;
  for (int32_t i = 0; i < blockCount; ++i) {
    uint32_t result = parseInto != nullptr ? DeviceAddressParse(unit, blocks[i].name, &parseInto[i]) : 0;
    if (result == 0) result = CheckBlock(blocks[i], addresses[i]);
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
uint32_t TransferBlocks(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks,
                        const DeviceAddress* addresses, uint32_t limit, Word* values) {
  int64_t offset = 0;
  for (int32_t i = 0; i < blockCount; ++i) {
    uint32_t result = CheckRun(blocks[i].name, addresses[i], blocks[i].count);
    if (result == 0) result = SendRun(unit, addresses[i], blocks[i].count, limit, values + offset);
    if (result != 0) return result;
    offset += blocks[i].count;
  }
  return 0;
}

// A block list read (totalBytes given) or written. The blocks are parsed once, into storage of
// this call unless parsed holds them already.
template <typename Word>
uint32_t BlockList(DeviceSlots& unit, int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                   Word* values, const DeviceAddress* parsed) {
  if (blockCount < 1) return ErrSizeInvalid;
  const uint32_t limit = std::is_const<Word>::value ? WriteLimit(unit) : ReadLimit(unit);
  if (totalBytes != nullptr) *totalBytes = 0;
  if (limit == 0) return ErrSizeInvalid;
  std::unique_ptr<DeviceAddress[]> own;
  const DeviceAddress* addresses = parsed;
  if (parsed == nullptr) {
    own = AllocateStorage<DeviceAddress>(blockCount);
    if (!own) return ErrNoMemory;
    addresses = own.get();
  }
  const uint32_t result = CheckBlocks(unit, blockCount, blocks, limit, totalBytes, own.get(), addresses);
  if (result != 0 || values == nullptr) return result;
  return TransferBlocks(unit, blockCount, blocks, addresses, limit, values);
}

}  // namespace

uint32_t RunRead(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut, uint16_t* values) {
  return ParseAndTransferRun(unit, name, count, countOut, values);
}

uint32_t RunWrite(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut,
                  const uint16_t* values) {
  return ParseAndTransferRun(unit, name, count, countOut, values);
}

uint32_t RunReadAt(DeviceSlots& unit, const CString& name, const DeviceAddress& device, int32_t count,
                   int32_t* countOut, uint16_t* values) {
  *countOut = count;
  return TransferRun(unit, name, device, count, values);
}

uint32_t RunWriteAt(DeviceSlots& unit, const CString& name, const DeviceAddress& device, int32_t count,
                    int32_t* countOut, const uint16_t* values) {
  *countOut = count;
  return TransferRun(unit, name, device, count, values);
}

uint32_t BlocksRead(DeviceSlots& unit, int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                    uint16_t* values, const DeviceAddress* parsed) {
  return BlockList(unit, totalBytes, blockCount, blocks, values, parsed);
}

uint32_t BlocksWrite(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks, const uint16_t* values,
                     const DeviceAddress* parsed) {
  return BlockList(unit, nullptr, blockCount, blocks, values, parsed);
}

}  // namespace lx36
