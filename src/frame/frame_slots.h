// What the frame layer needs from the unit it builds requests for, and nothing more: the link,
// the header, exchange and device field of each coding, the module's per-request limits and the
// unit's coding. The unit answers each by calling its own slot, so that a class's (or a host's)
// own form of the header, the exchange or the device field is the one a builder uses.
#ifndef LX36_FRAME_FRAME_SLOTS_H
#define LX36_FRAME_FRAME_SLOTS_H

#include <cstdint>

#include "frame/unit_link.h"
#include "lx36ether/cstring.h"

namespace lx36 {

class FrameSlots {
 public:
  virtual UnitLink& Link() = 0;

  // ASCII: the header with the command and subcommand as 4 characters each, the exchange of
  // length characters, and the 8-character device field of a point name.
  virtual void AsciiHeader(uint32_t dataLength, const char* command, const char* subcommand) = 0;
  virtual uint32_t AsciiExchange(int32_t length) = 0;
  virtual void AsciiDeviceField(const CString& pointName, char* field) = 0;

  // Binary: the header, the exchange of length bytes, and the 4-byte device field (0 or
  // ErrDeviceInvalid).
  virtual void BinaryHeader(uint16_t dataLength, uint16_t command, uint16_t subcommand) = 0;
  virtual uint32_t BinaryExchange(int32_t length) = 0;
  virtual uint32_t BinaryDeviceField(const CString& pointName, uint8_t* field) = 0;

  // The per-request limit the CPU-support module reports for limitNumber; 0 when it reports none.
  virtual uint16_t RequestLimit(int32_t limitNumber) = 0;
  // True when the unit's requests are binary.
  virtual bool BinaryFrames() const = 0;

 protected:
  FrameSlots() = default;
  FrameSlots(const FrameSlots&) = default;
  FrameSlots& operator=(const FrameSlots&) = default;
  // Never deleted through this interface.
  ~FrameSlots() = default;
};

}  // namespace lx36

#endif
