// Facts about the simulated controller that its tests and the driver's tests share: the end
// codes it answers with, the sizes of what it holds, the largest requests it accepts, and the
// devices that misbehave on purpose.
#ifndef LX36SIM_CONSTANTS_H
#define LX36SIM_CONSTANTS_H

#include <cstddef>
#include <cstdint>

namespace lx36sim {

// X(name, value, meaning): every end code the simulator answers with. 0 is success.
#define LX36SIM_END_CODE_LIST(X)                                                                          \
  X(kEndOk, 0x0000, "the request was carried out")                                                        \
  X(kEndFileDriveInvalid, 0x4020, "a file request names a drive outside 0 to 4")                          \
  X(kEndFileExists, 0x4021, "a file of that name already exists on the drive")                            \
  X(kEndFileNotFound, 0x4022, "no file of that name (and number) on the drive")                           \
  X(kEndFileLocked, 0x4023, "the file is locked: a second lock, or a deletion of a locked file")          \
  X(kEndFileNumberMismatch, 0x4025, "the file number and the name field name different files")            \
  X(kEndFileRangeInvalid, 0x4026, "a byte range that runs past the end of the file")                      \
  X(kEndDriveFull, 0x4027, "no room on the drive, or no free file number (1 to 256)")                     \
  X(kEndFileNameInvalid, 0x4028, "a name field whose name part is blank or holds a control byte")         \
  X(kEndDriveNeedsArrange, 0x4029, "the drive must be arranged before a file is created or grown")        \
  X(kEndKeywordMismatch, 0x402A, "the drive has a keyword and the request does not carry it")             \
  X(kEndRequestMalformed, 0xC100, "a field is not well formed, or the data do not fit the command")       \
  X(kEndLengthMismatch, 0xC101, "the header's data length does not match the frame")                      \
  X(kEndCommandUnknown, 0xC102, "a command the controller does not know")                                 \
  X(kEndSubcommandInvalid, 0xC103, "a subcommand the command does not accept")                            \
  X(kEndDeviceInvalid, 0xC104, "an unknown device code, or a number not in the device's radix")           \
  X(kEndDeviceOutOfRange, 0xC105, "points outside the device's range")                                    \
  X(kEndCountInvalid, 0xC106, "a point, byte or entry count of 0 or above what is accepted")              \
  X(kEndDataInvalid, 0xC107, "a value the command does not accept (bit value, mode, fixed word)")         \
  X(kEndDestinationInvalid, 0xC108, "a header addressed to another module I/O or station number")         \
  X(kEndMonitorNotRegistered, 0xC109, "a monitor read with no devices registered")                        \
  X(kEndStateRefused, 0xC10A, "a remote operation the present run state does not allow")                  \
  X(kEndAddressInvalid, 0xC10B, "a buffer memory or module buffer range outside the memory")              \
  X(kEndAccessInvalid, 0xC10C, "bit-unit access to a word device")                                        \
  X(kEndDeviceFault, 0xC1E0, "the simulator's fault device (D32000) answers every access with this code") \
  X(kEndInjected, 0xC1F0, "default code of an injected fault")

enum EndCode : uint16_t {
#define LX36SIM_END_CODE_ENUM(name, value, meaning) name = (value),
  LX36SIM_END_CODE_LIST(LX36SIM_END_CODE_ENUM)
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
