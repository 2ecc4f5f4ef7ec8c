#include "controller/buffer_memory.h"

#include "controller/buffer_commands.h"
#include "frame/chunked_transfer.h"
#include "frame/request_limit.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {
namespace {

// What one request carries: words of buffer memory, bytes of module data.
uint32_t BufferReadLimit(FrameSlots& frame) {
  return RequestLimitThatFits(frame, LimitBufferRead, [](const auto& codec, uint32_t n) {
    return BufferMemoryRead(codec, 0, static_cast<uint16_t>(n), nullptr);
  });
}
uint32_t BufferWriteLimit(FrameSlots& frame) {
  return RequestLimitThatFits(frame, LimitBufferWrite, [](const auto& codec, uint32_t n) {
    return BufferMemoryWrite(codec, 0, static_cast<uint16_t>(n), nullptr);
  });
}
uint32_t ModuleReadLimit(FrameSlots& frame) {
  return RequestLimitThatFits(frame, LimitModuleRead, [](const auto& codec, uint32_t n) {
    return ModuleBufferRead(codec, 0, 0, static_cast<uint16_t>(n), nullptr);
  });
}
uint32_t ModuleWriteLimit(FrameSlots& frame) {
  return RequestLimitThatFits(frame, LimitModuleWrite, [](const auto& codec, uint32_t n) {
    return ModuleBufferWrite(codec, 0, 0, static_cast<uint16_t>(n), nullptr);
  });
}

// Module data are counted in bytes on the wire: 2 per word, kept within a signed 32-bit count.
constexpr int32_t kModuleWordsMost = INT32_MAX / 2;

// Buffer memory addresses are the controller's to judge: any start goes out, and a run that
// passes the last signed address is still sent as the controller's requests would carry it.
uint32_t BufferRunCheck(int32_t count) { return count <= 0 ? ErrSizeInvalid : 0; }

uint32_t ModuleRunCheck(int32_t module, int32_t address, int32_t count) {
  if (module < 0) return ErrModuleNoInvalid;
  if (address < 0) return ErrOffsetInvalid;
  if (count <= 0 || count > kModuleWordsMost) return ErrSizeInvalid;
  return 0;
}

// The address of a chunk: the run's start plus the elements before it, in 32-bit two's complement
// (unsigned arithmetic, so a run past 0x7FFFFFFF or a negative start never overflows).
uint32_t ChunkAddress(int32_t start, const Chunk& chunk) {
  return static_cast<uint32_t>(start) + static_cast<uint32_t>(chunk.index);
}

}  // namespace

uint32_t BufferRunRead(ControllerSlots& unit, int32_t address, int32_t count, uint16_t* values) {
  const uint32_t refused = BufferRunCheck(count);
  if (refused != 0) return refused;
  const uint32_t limit = BufferReadLimit(unit.Frame());
  return RunChunks(unit.Link(), count, limit, ChunkOrder::kEndFirst, [&](const Chunk& chunk) {
    return unit.CmdBufferMemoryRead(ChunkAddress(address, chunk), static_cast<uint16_t>(chunk.count),
                                    values + chunk.index);
  });
}

uint32_t BufferRunWrite(ControllerSlots& unit, int32_t address, int32_t count, const uint16_t* values) {
  const uint32_t refused = BufferRunCheck(count);
  if (refused != 0) return refused;
  const uint32_t limit = BufferWriteLimit(unit.Frame());
  return RunChunks(unit.Link(), count, limit, ChunkOrder::kEndFirst, [&](const Chunk& chunk) {
    return unit.CmdBufferMemoryWrite(ChunkAddress(address, chunk), static_cast<uint16_t>(chunk.count),
                                     values + chunk.index);
  });
}

uint32_t ModuleDataRead(ControllerSlots& unit, int32_t module, int32_t address, int32_t count, void* data) {
  const uint32_t refused = ModuleRunCheck(module, address, count);
  if (refused != 0) return refused;
  auto* bytes = static_cast<uint8_t*>(data);
  const uint32_t limit = ModuleReadLimit(unit.Frame());
  return RunChunks(unit.Link(), 2 * count, limit, ChunkOrder::kUpward, [&](const Chunk& chunk) {
    return unit.CmdModuleBufferRead(static_cast<uint16_t>(module), ChunkAddress(address, chunk),
                                    static_cast<uint16_t>(chunk.count), bytes + chunk.index);
  });
}

uint32_t ModuleDataWrite(ControllerSlots& unit, int32_t module, int32_t address, int32_t count,
                         const void* data) {
  const uint32_t refused = ModuleRunCheck(module, address, count);
  if (refused != 0) return refused;
  const auto* bytes = static_cast<const uint8_t*>(data);
  const uint32_t limit = ModuleWriteLimit(unit.Frame());
  return RunChunks(unit.Link(), 2 * count, limit, ChunkOrder::kUpward, [&](const Chunk& chunk) {
    return unit.CmdModuleBufferWrite(static_cast<uint16_t>(module), ChunkAddress(address, chunk),
                                     static_cast<uint16_t>(chunk.count), bytes + chunk.index);
  });
}

}  // namespace lx36
