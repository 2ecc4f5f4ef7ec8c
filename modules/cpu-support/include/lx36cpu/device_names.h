// The core of the reference CPU-support module: device names, limits and the device check.
//
// Name forms (case does not matter; no blanks):
//   <code><number>            a device of the device code table, number in the device's radix:
//                             bit devices SM X Y M L F V B TS TC SS SC CS CC SB S DX DY (kind 1),
//                             word devices SD D W TN SN CN SW Z (kind 2)
//   R<decimal>, ZR<hex>,      file registers: kind 4, code text "ZR", the serial number;
//   ER<block>R<decimal>       R is block 0 (0 to 32767), block b covers 32768 * b onward
//   K<1-8><bit device>        digit-specified bit device: kind 0x1NN00 (NN the digit count)
//   <word device>.<hex digit> one bit of a word device or file register: kind 0x2NN00 (NN the bit)
// One-letter devices report the code text with '*' as second character ("D*", "X*").
// Reported radix: the device's radix, 16 for kind 4 (serial numbers go out in hexadecimal).
// Numbers are limited to what the 6-character ASCII field and the 24-bit binary field hold
// (999999 decimal, FFFFFF hexadecimal); file register serials stay below
// LX36_FILE_REGISTER_TOTAL. The kinds are the public DeviceKind... of lx36ether.h.
#ifndef LX36CPU_DEVICE_NAMES_H
#define LX36CPU_DEVICE_NAMES_H

#include <cstdint>

#include "lx36cpu/refusal_codes.h"
#include "lx36ether/lx36ether.h"

namespace lx36cpu {

struct ParsedDevice {
  char code[3];  // two characters and a terminating zero
  int32_t number;
  uint32_t kind;
  uint32_t radix;
};

// Parses name. On success fills *out and returns 0; otherwise returns a refusal code of
// refusal_codes.h and leaves *out unspecified.
uint32_t ParseDeviceName(const char* name, ParsedDevice* out);

// The most that one request of limit number limitNumber may carry; at least 1 for every number
// (1 for numbers the module does not know).
uint16_t DefaultLimit(int32_t limitNumber);

// True for the limit numbers the module defines limits for.
bool IsKnownLimitNumber(int32_t limitNumber);

// What "DeviceCheckConvert" does: parses record->name and stores its number and kind; also
// stores the reported radix in moduleField8 and leaves pointCount and moduleField12 alone. On a
// refusal the record is not changed.
uint32_t CheckConvert(DeviceCheckRecord* record);

}  // namespace lx36cpu

#endif
