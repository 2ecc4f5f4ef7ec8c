// The frame slots of a unit (frame/frame_slots.h): each answered by the unit's own slot, so that
// the form a class or a host subclass gives slot 253, 254, 255, 263, 264 or 265 is the one every
// builder uses.
#ifndef LX36_UNIT_UNIT_FRAME_H
#define LX36_UNIT_UNIT_FRAME_H

#include <cstdint>

#include "frame/frame_slots.h"

namespace lx36 {

class VoraCommandSlots;

class UnitFrame final : public FrameSlots {
 public:
  explicit UnitFrame(VoraCommandSlots& unit) : unit_(&unit) {}

  UnitLink& Link() override;
  void AsciiHeader(uint32_t dataLength, const char* command, const char* subcommand) override;
  uint32_t AsciiExchange(int32_t length) override;
  void AsciiDeviceField(const CString& pointName, char* field) override;
  void BinaryHeader(uint16_t dataLength, uint16_t command, uint16_t subcommand) override;
  uint32_t BinaryExchange(int32_t length) override;
  uint32_t BinaryDeviceField(const CString& pointName, uint8_t* field) override;
  uint16_t RequestLimit(int32_t limitNumber) override;
  bool BinaryFrames() const override;

 private:
  VoraCommandSlots* unit_;
};

}  // namespace lx36

#endif
