// Facts about the simulated controller that its tests and the driver's tests share: the end
// codes it answers with, the sizes of what it holds, the largest requests it accepts, and the
// devices that misbehave on purpose.
#ifndef LX36SIM_CONSTANTS_H
#define LX36SIM_CONSTANTS_H

#include <cstddef>
#include <cstdint>

#include "lx36ether/end_codes.h"

namespace lx36sim {

enum EndCode : uint16_t {
#define LX36SIM_END_CODE_ENUM(name, value, meaning) k##name = (value),
  LX36_END_CODE_LIST(LX36SIM_END_CODE_ENUM)
#undef LX36SIM_END_CODE_ENUM
};

struct EndCodeInfo {
  uint16_t code;
  const char* name;
  const char* meaning;
};

// The table above as data; EndCodeName gives "kEndFileNotFound" for 0x4022, or null.
const EndCodeInfo* EndCodeTable(size_t* count);
const char* EndCodeName(uint16_t code);

// Devices that misbehave on purpose, named by device code text and number.
struct SpecialDevice {
  const char* code;
  uint32_t number;
};
// Any read or write whose points cover it is answered with kEndDeviceFault.
constexpr SpecialDevice kFaultDevice{"D*", 32000};
// A read whose points cover it answers end code 0 with one word (or bit) fewer than asked.
constexpr SpecialDevice kShortDevice{"D*", 32001};
// Always 1; writes do not change it.
constexpr SpecialDevice kAlwaysOn{"SM", 400};

// Largest requests accepted; one point more is answered with kEndCountInvalid.
constexpr uint32_t kMaxBatchWords = 960;         // 0401/0000, 1401/0000
constexpr uint32_t kMaxBatchBits = 7168;         // 0401/0001, 1401/0001
constexpr uint32_t kMaxRandomReadPoints = 255;   // 0403: word + double-word points (one-byte counts)
constexpr uint32_t kMaxRandomWritePoints = 255;  // 1402/0000: word + double-word points
constexpr uint32_t kMaxRandomBitPoints = 255;    // 1402/0001
constexpr uint32_t kMaxMonitorPoints = 255;      // 0801: word + double-word points
constexpr uint32_t kMaxBufferWords = 960;        // 0613, 1613
constexpr uint32_t kMaxModuleBytes = 1920;       // 0601, 1601
constexpr uint32_t kMaxFileBytes = 1920;         // 0206, 1203, 1206
constexpr uint32_t kMaxDirEntries = 36;          // 0201, 0202
// A whole request frame longer than this is refused (the server closes the connection).
constexpr size_t kMaxRequestBytes = 8192;

// Sizes of what the controller holds.
constexpr uint32_t kBufferMemoryWords = 0x10000;      // addresses 0 to 0xFFFF
constexpr uint32_t kModuleBufferBytes = 0x20000;      // per module number
constexpr int kDriveCount = 5;                        // drives 0 to 4
constexpr uint32_t kMaxFileNumber = 256;              // file numbers 1 to 256
constexpr uint32_t kDefaultDriveCapacity = 0x100000;  // bytes per drive

// Operating status in the low 4 bits of SD203, as the controller reports it.
constexpr uint16_t kStatusRun = 0, kStatusStop = 2, kStatusPause = 3;

}  // namespace lx36sim

#endif  // LX36SIM_CONSTANTS_H
