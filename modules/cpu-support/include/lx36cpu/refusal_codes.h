/* Refusal codes of the reference CPU-support module.
 *
 * They live in 0x0190xxxx, outside the driver's own range (0x0180xxxx) and outside the
 * controller end codes (0x0106xxxx), so a host can tell who refused. The driver returns them to
 * its host unchanged. Usable from C and C++. */
#ifndef LX36CPU_REFUSAL_CODES_H
#define LX36CPU_REFUSAL_CODES_H

/* name, value, meaning: one list for the enum, the tests and any host's message table. */
#define LX36CPU_REFUSAL_CODE_LIST(X)                                                          \
  X(CpuNameEmpty, 0x01900001, "the device name is null or empty")                             \
  X(CpuDeviceUnknown, 0x01900002, "the name does not start with a known device code")         \
  X(CpuNumberMissing, 0x01900003, "no device number follows the device code")                 \
  X(CpuNumberInvalid, 0x01900004, "a character that is not a digit of the device's radix")    \
  X(CpuNumberRange, 0x01900005, "the device number is too large for the device or the frame") \
  X(CpuDigitCountInvalid, 0x01900006, "a digit count other than K1 to K8")                    \
  X(CpuDigitTargetInvalid, 0x01900007, "K1 to K8 before a device that is not a bit device")   \
  X(CpuBitNumberInvalid, 0x01900008, "the bit number after '.' is not one hex digit 0 to F")  \
  X(CpuBitTargetInvalid, 0x01900009, "'.' after a device that is not a word device")          \
  X(CpuBlockInvalid, 0x0190000A, "an ER name without a valid block number followed by R")     \
  X(CpuArgumentNull, 0x0190000B, "a null record, string or result pointer")                   \
  X(CpuLimitNumberUnknown, 0x0190000C, "a limit number the module does not know (1 stored)")  \
  X(CpuNoMemory, 0x0190000D, "the device code text could not be stored")

enum Lx36CpuRefusalCode {
#define LX36CPU_REFUSAL_ENUM(name, value, meaning) name = (value),
  LX36CPU_REFUSAL_CODE_LIST(LX36CPU_REFUSAL_ENUM)
#undef LX36CPU_REFUSAL_ENUM
      CpuSuccess = 0
};

#endif
