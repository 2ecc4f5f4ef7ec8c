// One request of buffer memory (word addresses, commands 0613/1613) or of an intelligent
// module's buffer (byte addresses and a module number, commands 0601/1601), subcommand 0000.
//
//   0613  address (4) points (2)                  response: the words
//   1613  address (4) points (2) the words        response: no data
//   0601  address (4) bytes (2) module (2)        response: the bytes
//   1601  address (4) bytes (2) module (2) the bytes
//
// Words and bytes travel as they lie in the caller's memory; nothing is reordered.
#ifndef LX36_CONTROLLER_BUFFER_COMMANDS_H
#define LX36_CONTROLLER_BUFFER_COMMANDS_H

#include <cstdint>

#include "frame/request_codes.h"

namespace lx36 {

template <typename Codec>
uint32_t BufferMemoryRead(const Codec& codec, uint32_t address, uint16_t points, uint16_t* values) {
  return codec.Exchange(
      kRequestBufferMemoryRead,
      [&](auto& request) {
        request.U32(address);
        request.Count(points, 2);
      },
      [&](auto& response) { response.Words(values, points); });
}

template <typename Codec>
uint32_t BufferMemoryWrite(const Codec& codec, uint32_t address, uint16_t points, const uint16_t* values) {
  return codec.Exchange(kRequestBufferMemoryWrite, [&](auto& request) {
    request.U32(address);
    request.Count(points, 2);
    request.Words(values, points);
  });
}

// The place a module request names: the address, the byte count and the module.
inline auto ModulePlace(uint16_t module, uint32_t address, uint16_t bytes) {
  return [=](auto& request) {
    request.U32(address);
    request.Count(bytes, 2);
    request.U16(module);
  };
}

template <typename Codec>
uint32_t ModuleBufferRead(const Codec& codec, uint16_t module, uint32_t address, uint16_t bytes,
                          uint8_t* data) {
  return codec.Exchange(kRequestModuleBufferRead, ModulePlace(module, address, bytes),
                        [&](auto& response) { response.Bytes(data, bytes); });
}

template <typename Codec>
uint32_t ModuleBufferWrite(const Codec& codec, uint16_t module, uint32_t address, uint16_t bytes,
                           const uint8_t* data) {
  return codec.Exchange(kRequestModuleBufferWrite, [&](auto& request) {
    ModulePlace(module, address, bytes)(request);
    request.Bytes(data, bytes);
  });
}

}  // namespace lx36

#endif
