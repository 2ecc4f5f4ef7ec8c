#include "controller/clock.h"

namespace lx36 {
namespace {

constexpr int32_t kClockWords = 4;

uint8_t HighByte(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
uint8_t LowByte(uint16_t word) { return static_cast<uint8_t>(word); }
uint16_t Word(uint16_t high, uint16_t low) {
  return static_cast<uint16_t>((LowByte(high) << 8) | LowByte(low));
}

// One special bit set (1) or reset (0) in one random bit write request.
uint32_t SpecialBitWrite(ControllerSlots& unit, const char* name, uint16_t value) {
  const CString names[1] = {CString(name)};
  if (names[0].NoMemory()) return ErrNoMemory;
  return unit.CmdRandomWriteBit(names, 1, &value);
}

constexpr char kClockDevice[] = "SD210";

}  // namespace

uint32_t ClockRead(ControllerSlots& unit, ClockRecord* clock) {
  uint32_t result = SpecialBitWrite(unit, "SM213", 0);
  if (result == 0) result = SpecialBitWrite(unit, "SM213", 1);
  uint16_t words[kClockWords] = {};
  const CString device(kClockDevice);
  int32_t countOut = 0;
  if (result == 0)
    result = device.NoMemory() ? ErrNoMemory : unit.DeviceRead(&device, kClockWords, &countOut, words);
  if (result == 0) result = SpecialBitWrite(unit, "SM213", 0);
  if (result != 0) return result;
  clock->year = HighByte(words[0]);
  clock->month = LowByte(words[0]);
  clock->day = HighByte(words[1]);
  clock->hour = LowByte(words[1]);
  clock->minute = HighByte(words[2]);
  clock->second = LowByte(words[2]);
  clock->dayOfWeek = static_cast<uint16_t>(words[3] & 0x000F);
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

uint32_t ClockWrite(ControllerSlots& unit, const ClockRecord* clock, int32_t zero) {
  // The reserved argument is a 16-bit value; what a caller leaves in the upper half of its
  // 32-bit slot is not part of it.
  if (static_cast<uint16_t>(zero) != 0) return ErrReservedNonZero;
  const uint16_t words[kClockWords] = {
      Word(clock->year, clock->month),
      Word(clock->day, clock->hour),
      Word(clock->minute, clock->second),
      LowByte(clock->dayOfWeek),
  };
  const CString device(kClockDevice);
  int32_t countOut = 0;
  uint32_t result =
      device.NoMemory() ? ErrNoMemory : unit.DeviceWrite(&device, kClockWords, &countOut, words);
  // The pulse goes out whatever the controller will make of the time; SM211 reports a refusal.
  if (result == 0) result = SpecialBitWrite(unit, "SM210", 0);
  if (result == 0) result = SpecialBitWrite(unit, "SM210", 1);
  if (result == 0) result = SpecialBitWrite(unit, "SM210", 0);
  uint16_t refused = 0;
  if (result == 0) {
    const CString flag("SM211");
    result = flag.NoMemory() ? ErrNoMemory : unit.CmdBatchReadBit(flag, 1, &refused);
  }
  if (result != 0) return result;
  if (refused != 0) return ErrClockSetRefused;
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

}  // namespace lx36
