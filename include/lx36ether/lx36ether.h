/* lx36ether: communication unit driver for the LX36 Ethernet interface module.
 *
 * Conventions:
 * - A unit handle is the pointer a factory returns. Every entry takes the unit first and returns
 *   a uint32_t result code; 0 is success. Codes 0x0180xxxx are the driver's own; a controller
 *   refusal is EndCodeBase + the controller's 16-bit end code.
 * - Every export is extern "C", cdecl, under its plain name.
 * - Records are little-endian; their sizes and offsets are checked by static assertions for the
 *   platform being compiled (pointer and CString fields are pointer-sized).
 * - The caller owns every argument buffer; an operation writes only what its contract says.
 * Usable from C and C++. */
#ifndef LX36ETHER_LX36ETHER_H
#define LX36ETHER_LX36ETHER_H

#include <stddef.h>
#include <stdint.h>

#include "lx36ether/cstring.h"

/* The release this header belongs to (the build reads its version from here). The binary
 * interface stays the same for every release of one major version: the soname carries it. */
#define LX36ETHER_VERSION_MAJOR 0
#define LX36ETHER_VERSION_MINOR 1
#define LX36ETHER_VERSION_PATCH 0
#define LX36ETHER_VERSION_STRING "0.1.0"
/* One number to compare against: 0xMMmmpp. */
#define LX36ETHER_VERSION \
  ((LX36ETHER_VERSION_MAJOR << 16) | (LX36ETHER_VERSION_MINOR << 8) | LX36ETHER_VERSION_PATCH)

#if defined(_WIN32)
#define LX36_CALL __cdecl
#ifdef LX36_BUILDING_DRIVER
#define LX36_EXPORT __declspec(dllexport)
#else
#define LX36_EXPORT
#endif
#else
#define LX36_CALL
#ifdef LX36_BUILDING_DRIVER
#define LX36_EXPORT __attribute__((visibility("default")))
#else
#define LX36_EXPORT
#endif
#endif

#ifdef __cplusplus
#define LX36_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
extern "C" {
#else
#define LX36_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* Result codes: name, value, meaning. One list serves this header, the table of
 * lx36ether/result_codes.h, the tests and lx36ctl. */
#define LX36_RESULT_CODE_LIST(X)                                                                \
  X(ErrUnsupported, 0x01800001, "the unit class does not offer the operation")                  \
  X(ErrNoMemory, 0x01800003, "a frame buffer or working buffer could not be allocated")         \
  X(ErrNotOpen, 0x01801003, "the unit holds no frame buffer (not opened with Open)")            \
  X(ErrEntryMissing, 0x0180100D, "an entry point is not found in a host module")                \
  X(ErrModuleMissing, 0x0180100E, "a host module record holds no module handle")                \
  X(ErrDeviceInvalid, 0x01802001, "a device name, code or kind that the operation cannot use")  \
  X(ErrSizeInvalid, 0x01802005, "a count, size, length or range out of bounds")                 \
  X(ErrResponseShort, 0x01802007, "a response shorter than its fixed part")                     \
  X(ErrCpuNotAlive, 0x0180200B, "the always-on special relay SM400 did not read 1")             \
  X(ErrCanceled, 0x0180200C, "an exchange completed after RequestCancel (1)")                   \
  X(ErrDriveInvalid, 0x0180200D, "a drive number outside 0 to 4")                               \
  X(ErrStepInvalid, 0x0180200E, "a program step range that does not start inside the program")  \
  X(ErrParameterArgument, 0x0180200F, "the parameter file selector is not 0")                   \
  X(ErrFileNameInvalid, 0x01802010, "a name part not 1 to 8 characters or an extension over 3") \
  X(ErrModeInvalid, 0x01802011, "a mode argument outside its accepted values")                  \
  X(ErrReservedNonZero, 0x01802016, "an argument or record field that must be 0 is not")        \
  X(ErrKeywordInvalid, 0x01802017, "a drive keyword that is not 1 to 6 decimal digits")         \
  X(ErrClockSetRefused, 0x0180201C, "the controller did not accept a new clock setting")        \
  X(ErrModuleNoInvalid, 0x01802020, "an intelligent-module number below 0")                     \
  X(ErrOffsetInvalid, 0x01802021, "an offset or address outside its range")                     \
  X(ErrClearModeInvalid, 0x01802029, "a remote run clear mode outside 0 to 2")                  \
  X(ErrRecordSize, 0x0180202B, "a remote operation record whose size field is not 22")          \
  X(ErrMonitorNotRegistered, 0x0180202C, "a monitor read with no registration in force")        \
  X(ErrFileTypeInvalid, 0x01802031, "a file type code outside the file type table")             \
  X(ErrRangeInvalid, 0x01802053, "the ping count is outside 1 to 32767")                        \
  X(EndCodeBase, 0x01060000, "the controller answered with a non-zero end code")

#ifdef __cplusplus
/* Plain unsigned constants in C++, so they mix with uint32_t results without conversions. */
#define LX36_RESULT_CONSTANT(name, value, meaning) constexpr uint32_t name = value##u;
LX36_RESULT_CODE_LIST(LX36_RESULT_CONSTANT)
#undef LX36_RESULT_CONSTANT
#else
enum Lx36ResultCode {
#define LX36_RESULT_ENUM(name, value, meaning) name = (value),
  LX36_RESULT_CODE_LIST(LX36_RESULT_ENUM)
#undef LX36_RESULT_ENUM
      Lx36Success = 0
};
#endif

/* A result is the controller's end code e when (result & 0x0080FFFF) == e, which never holds for
 * the driver's own codes. */
#define LX36_END_CODE_MASK 0x0080FFFFu

/* Frame buffer size that Open writes into the open record before the port module's "Open". */
#define LX36_FRAME_BUFFER_SIZE 2176

/* Host module records: arrays of pointer-sized slots owned by the host. */
typedef struct PortModule {
  void* slot[32]; /* 0 module handle, 1 port handle, the others cached entry points */
} PortModule;

typedef struct CpuModule {
  void* slot[96]; /* 0 module handle, 1 handle, 3 DeviceConvert, 4 DeviceCheckConvert,
                     95 RequestManagePointGet1 */
} CpuModule;

/* The contract lists below give plain constants: typed in C++, enumerators in C. */
#ifdef __cplusplus
#define LX36_CONSTANT_I32(name, value, ...) constexpr int32_t name = value;
#define LX36_CONSTANT_U32(name, value, ...) constexpr uint32_t name = value##u;
#define LX36_CONSTANT_U16(name, value, ...) constexpr uint16_t name = value;
#else
#define LX36_CONSTANT_I32(name, value, ...) enum { name = (value) };
#define LX36_CONSTANT_U32(name, value, ...) enum { name = (value) };
#define LX36_CONSTANT_U16(name, value, ...) enum { name = (value) };
#endif

/* Limit numbers: what a unit asks "RequestManagePointGet1" for, and what the answer counts.
 * Name, number, meaning; the module chooses the values (at least 1). */
#define LX36_LIMIT_NUMBER_LIST(X)                                                 \
  X(LimitBatchRead, 3, "words per batch read (DeviceRead, DeviceMemoryRead)")     \
  X(LimitBatchWrite, 4, "words per batch write (DeviceWrite, DeviceMemoryWrite)") \
  X(LimitRandomRead, 5, "word points per random read (DeviceRandomRead)")         \
  X(LimitRandomBitWrite, 6, "bits per random bit write (DeviceRandomWrite)")      \
  X(LimitRandomWordWrite, 7, "words per random word write (DeviceRandomWrite)")   \
  X(LimitMonitorEntries, 8, "monitor entries (DeviceMonitorRegist)")              \
  X(LimitBufferRead, 10, "words per buffer memory read (BufferRead)")             \
  X(LimitBufferWrite, 11, "words per buffer memory write (BufferWrite)")          \
  X(LimitFileRead, 12, "bytes per file read, also per parts write")               \
  X(LimitFileWrite, 13, "bytes per file write")                                   \
  X(LimitDirectoryEntries, 14, "entries per directory request (FileList)")        \
  X(LimitFileCopy, 15, "bytes per file copy request (FileCopy)")                  \
  X(LimitModuleRead, 16, "bytes per module buffer read (SpecialUnitDataRead)")    \
  X(LimitModuleWrite, 17, "bytes per module buffer write (SpecialUnitDataWrite)")

LX36_LIMIT_NUMBER_LIST(LX36_CONSTANT_I32)

/* A unit's monitor table holds at most this many entries, whatever LimitMonitorEntries reports. */
#define LX36_MONITOR_ENTRIES_MOST 96

/* Open record: a host-owned byte area of at least 80 bytes; the driver touches only these. */
#define LX36_OPEN_RECORD_MIN_SIZE 80
#define LX36_OPEN_NETWORK_NO 4     /* 1 byte */
#define LX36_OPEN_PC_NO 8          /* 1 byte */
#define LX36_OPEN_MONITOR_TIMER 68 /* 16-bit LE */
#define LX36_OPEN_BUFFER_SIZE 76   /* 32-bit LE */

/* Open parameter record: a 16-bit monitoring timer at offset 0; the port module's "Open" gets
 * the address of offset 4. */
#define LX36_OPEN_PARAMETER_PORT_AREA 4

typedef struct DeviceConvertRecord {
  const CString* name;
  CString* code;
  int32_t* number;
  uint32_t* kind;
  uint32_t* radix;
} DeviceConvertRecord;

/* Device kinds, as a CPU-support module stores them through DeviceConvertRecord.kind and in
 * DeviceCheckRecord.kind: 1 bit device, 2 word device, 4 file register (serial numbers, written
 * in hexadecimal), DeviceKindDigit(n) a digit-specified bit device of n digits of 4 bits (1 to
 * 8), DeviceKindWordBit(b) bit b (0 to 15) of a word device. 3 is no module's kind: it is the
 * access class of a digit-specified device of 5 digits or more, which takes two words. */
#define LX36_DEVICE_KIND_LIST(X)                                                         \
  X(DeviceKindBit, 0x1, "a bit device")                                                  \
  X(DeviceKindWord, 0x2, "a word device")                                                \
  X(DeviceKindDoubleWord, 0x3, "two words: a digit-specified device of 5 to 8 digits")   \
  X(DeviceKindFileRegister, 0x4, "a file register, numbered by serial in hexadecimal")   \
  X(DeviceKindDigitBase, 0x10000, "plus the digit count << 8: a digit-specified device") \
  X(DeviceKindWordBitBase, 0x20000, "plus the bit number << 8: one bit of a word device")

LX36_DEVICE_KIND_LIST(LX36_CONSTANT_U32)

static inline uint32_t DeviceKindDigit(uint32_t digits) {
  return (uint32_t)DeviceKindDigitBase | (digits << 8);
}
static inline uint32_t DeviceKindWordBit(uint32_t bit) {
  return (uint32_t)DeviceKindWordBitBase | (bit << 8);
}
static inline int DeviceKindIsDigit(uint32_t kind) { return ((kind >> 16) & 0xFu) == 1; }
static inline int DeviceKindIsWordBit(uint32_t kind) { return ((kind >> 16) & 0xFu) == 2; }
static inline uint32_t DeviceKindDigits(uint32_t kind) { return (kind >> 8) & 0xFFu; }
static inline uint32_t DeviceKindBitNumber(uint32_t kind) { return (kind >> 8) & 0xFu; }

/* The access class of a kind: DeviceKindBit, DeviceKindWord or DeviceKindDoubleWord (a
 * digit-specified device of 5 digits or more); a file register is a word, a bit of a word
 * device a bit. */
static inline uint32_t DeviceKindAccessClass(uint32_t kind) {
  if (kind == (uint32_t)DeviceKindFileRegister) return DeviceKindWord;
  if (DeviceKindIsDigit(kind)) return DeviceKindDigits(kind) > 4 ? DeviceKindDoubleWord : DeviceKindWord;
  if (DeviceKindIsWordBit(kind)) return DeviceKindBit;
  return kind;
}

/* A two-word value (a device of DeviceKindDoubleWord, a 32-bit value over two consecutive
 * words) travels low word first. */
static inline uint32_t DoubleWordJoin(uint16_t low, uint16_t high) { return (uint32_t)high << 16 | low; }
static inline uint16_t DoubleWordLow(uint32_t value) { return (uint16_t)(value & 0xFFFFu); }
static inline uint16_t DoubleWordHigh(uint32_t value) { return (uint16_t)(value >> 16); }

/* File registers: every serial is below LX36_FILE_REGISTER_TOTAL, and a run named by block
 * ("R", "ER") stays within its block of LX36_FILE_REGISTER_BLOCK. */
#define LX36_FILE_REGISTER_TOTAL 0xFE800
#define LX36_FILE_REGISTER_BLOCK 32768

typedef struct DeviceCheckRecord {
  CString name;
  int32_t pointCount;
  int32_t moduleField8;
  int32_t moduleField12;
  int32_t number;
  uint32_t kind;
} DeviceCheckRecord;

typedef struct DeviceBlock {
  CString name;
  int32_t count;
} DeviceBlock;

typedef struct UnitStatus {
  uint32_t statusCode;
  uint32_t statusArg;
  int32_t progressPercent;
} UnitStatus;

typedef struct ClockRecord {
  uint16_t year, month, day, dayOfWeek, hour, minute, second;
} ClockRecord;

/* The controller clock in calendar numbers. ClockRecord keeps each field as two BCD digits (0x59
 * is 59) and the year as its last two digits: 80 to 99 are 1980 to 1999, 00 to 79 are 2000 to
 * 2079. dayOfWeek 0 is Sunday. */
#define LX36_CLOCK_YEAR_FIRST 1980
#define LX36_CLOCK_YEAR_LAST 2079
typedef struct ClockCalendar {
  int32_t year, month, day, hour, minute, second, dayOfWeek;
} ClockCalendar;

/* 1 and *value when field holds two BCD digits whose number lies in low to high, else 0. */
static inline int ClockBcdValue(uint16_t field, int32_t low, int32_t high, int32_t* value) {
  const int32_t tens = field >> 4;
  const int32_t ones = field & 0x0F;
  if (tens > 9 || ones > 9 || tens * 10 + ones < low || tens * 10 + ones > high) return 0;
  *value = tens * 10 + ones;
  return 1;
}
/* Two BCD digits of value (0 to 99). */
static inline uint16_t ClockBcdField(int32_t value) { return (uint16_t)((value / 10) << 4 | (value % 10)); }

static inline int32_t ClockDaysInMonth(int32_t year, int32_t month) {
  static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
/* 0 = Sunday, for a valid Gregorian date. */
static inline int32_t ClockDayOfWeek(int32_t year, int32_t month, int32_t day) {
  static const int32_t kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  return (year + year / 4 - year / 100 + year / 400 + kOffsets[month - 1] + day) % 7;
}

/* 1 and *calendar when every field of record is a BCD number in its range (a day up to 31) and
 * dayOfWeek is 0 to 6; 0 otherwise (a clock never set, a torn write), *calendar then unspecified. */
static inline int ClockRecordDecode(const ClockRecord* record, ClockCalendar* calendar) {
  int32_t yy = 0;
  if (!ClockBcdValue(record->year, 0, 99, &yy) || !ClockBcdValue(record->month, 1, 12, &calendar->month) ||
      !ClockBcdValue(record->day, 1, 31, &calendar->day) ||
      !ClockBcdValue(record->hour, 0, 23, &calendar->hour) ||
      !ClockBcdValue(record->minute, 0, 59, &calendar->minute) ||
      !ClockBcdValue(record->second, 0, 59, &calendar->second) || record->dayOfWeek > 6) {
    return 0;
  }
  calendar->year = yy >= 80 ? 1900 + yy : 2000 + yy;
  calendar->dayOfWeek = record->dayOfWeek;
  return 1;
}
/* The record of calendar, whose fields the caller has checked; a year outside 1980 to 2079 loses
 * its century. dayOfWeek is taken as given. */
static inline ClockRecord ClockRecordEncode(const ClockCalendar* calendar) {
  ClockRecord record;
  record.year = ClockBcdField(calendar->year % 100);
  record.month = ClockBcdField(calendar->month);
  record.day = ClockBcdField(calendar->day);
  record.dayOfWeek = (uint16_t)calendar->dayOfWeek;
  record.hour = ClockBcdField(calendar->hour);
  record.minute = ClockBcdField(calendar->minute);
  record.second = ClockBcdField(calendar->second);
  return record;
}

/* File type codes (FileTypeNameMake and the typed file operations): name, code, the extension
 * the controller gives such files ("" for FileTypeAsNamed, which keeps the name with its own
 * extension). Codes 0, 4 and 11 on are refused with ErrFileTypeInvalid. */
#define LX36_FILE_TYPE_LIST(X)                                   \
  X(FileTypeProgram, 1, "TPG", "program files")                  \
  X(FileTypeParameter, 2, "TPA", "the parameter file PARAM.TPA") \
  X(FileTypeComment, 3, "TCD", "device comment files")           \
  X(FileTypeInitial, 5, "TDI", "device initial value files")     \
  X(FileTypeTts, 6, "TTS", "files of extension TTS")             \
  X(FileTypeTtl, 7, "TTL", "files of extension TTL")             \
  X(FileTypeTtp, 8, "TTP", "files of extension TTP")             \
  X(FileTypeFaultHistory, 9, "TFD", "the fault history file")    \
  X(FileTypeAsNamed, 10, "", "any file: the name exactly as given")

LX36_FILE_TYPE_LIST(LX36_CONSTANT_U16)

/* KeywordSetting's modes: name, value, meaning. Any other mode is refused with ErrModeInvalid. */
#define LX36_KEYWORD_MODE_LIST(X)                  \
  X(KeywordClear, 0, "forget the drive's keyword") \
  X(KeywordSet, 4, "keep the keyword (1 to 6 digits) and send it with the drive's file requests")

LX36_KEYWORD_MODE_LIST(LX36_CONSTANT_I32)

/* The 16-bit file time and date words of directory entries and file changes, in the FAT
 * encoding; each value is masked to its field, so an out-of-range value never spills into a
 * neighbour. A file date carries the years 1980 to 2107.
 *   time: hour (15-11), minute (10-5), second / 2 (4-0)
 *   date: year - 1980 (15-9), month (8-5), day (4-0) */
#define LX36_FILE_YEAR_FIRST 1980
#define LX36_FILE_YEAR_LAST 2107
static inline uint16_t FileTimeWord(int32_t hour, int32_t minute, int32_t second) {
  return (uint16_t)((((uint32_t)hour & 0x1Fu) << 11) | (((uint32_t)minute & 0x3Fu) << 5) |
                    ((uint32_t)(second / 2) & 0x1Fu));
}
static inline uint16_t FileDateWord(int32_t year, int32_t month, int32_t day) {
  return (uint16_t)(((((uint32_t)year - (uint32_t)LX36_FILE_YEAR_FIRST) & 0x7Fu) << 9) |
                    (((uint32_t)month & 0x0Fu) << 5) | ((uint32_t)day & 0x1Fu));
}
static inline int32_t FileTimeHour(uint16_t timeWord) { return timeWord >> 11; }
static inline int32_t FileTimeMinute(uint16_t timeWord) { return (timeWord >> 5) & 0x3F; }
static inline int32_t FileTimeSecond(uint16_t timeWord) { return (timeWord & 0x1F) * 2; }
static inline int32_t FileDateYear(uint16_t dateWord) { return LX36_FILE_YEAR_FIRST + (dateWord >> 9); }
static inline int32_t FileDateMonth(uint16_t dateWord) { return (dateWord >> 5) & 0x0F; }
static inline int32_t FileDateDay(uint16_t dateWord) { return dateWord & 0x1F; }

#pragma pack(push, 1)
typedef struct RemoteOperationRecord {
  uint32_t size;     /* must be 22 */
  uint16_t zero;     /* must be 0 */
  uint32_t mode;     /* run and pause: 1 or 3 */
  int32_t clearMode; /* run: 0, 1 or 2 */
  uint8_t reserved[8];
} RemoteOperationRecord;

typedef struct StatusInformationRecord {
  uint32_t length;       /* 14 */
  uint16_t stateCode;    /* from SD203 */
  uint16_t switchCode;   /* from SD200 */
  uint16_t scanValue524; /* SD524, plus 1 when SD525 is not 0 */
  uint16_t scanValue520; /* SD520, plus 1 when SD521 is not 0 */
  uint16_t scanValue526; /* SD526, plus 1 when SD527 is not 0 */
} StatusInformationRecord;

typedef struct FileEntry {
  uint16_t fileNumber;
  char nameField[12];
  uint16_t timeWord;
  uint16_t dateWord;
  uint32_t size;
  uint8_t unused[2];
} FileEntry;

/* The 10-byte record that SfcProgramRead, SfcProgramWrite and SfcProgramRunWrite take by value
 * in their fifth place (12 bytes on the 32-bit stack; on 64-bit Windows the caller passes a
 * pointer to a copy). No unit class performs them, so the driver never reads it. */
typedef struct SfcProgramRecord {
  uint8_t bytes[10];
} SfcProgramRecord;

typedef struct FileEntryLong {
  uint16_t fileNumber;
  char nameField[12];
  uint16_t timeWord;
  uint16_t dateWord;
  uint32_t size;
  char headerText[32];
} FileEntryLong;
#pragma pack(pop)

#define LX36_PTR sizeof(void*)
LX36_STATIC_ASSERT(sizeof(CString) == sizeof(char*), "CString is one pointer");
LX36_STATIC_ASSERT(sizeof(PortModule) == 32 * LX36_PTR, "PortModule slots");
LX36_STATIC_ASSERT(sizeof(CpuModule) == 96 * LX36_PTR, "CpuModule slots");
LX36_STATIC_ASSERT(sizeof(DeviceConvertRecord) == 5 * LX36_PTR, "DeviceConvertRecord");
LX36_STATIC_ASSERT(offsetof(DeviceCheckRecord, pointCount) == LX36_PTR, "DeviceCheckRecord");
LX36_STATIC_ASSERT(offsetof(DeviceCheckRecord, moduleField8) == LX36_PTR + 4, "DeviceCheckRecord");
LX36_STATIC_ASSERT(offsetof(DeviceCheckRecord, moduleField12) == LX36_PTR + 8, "DeviceCheckRecord");
LX36_STATIC_ASSERT(offsetof(DeviceCheckRecord, number) == LX36_PTR + 12, "DeviceCheckRecord");
LX36_STATIC_ASSERT(offsetof(DeviceCheckRecord, kind) == LX36_PTR + 16, "DeviceCheckRecord");
LX36_STATIC_ASSERT(sizeof(DeviceCheckRecord) == (LX36_PTR == 8 ? 32 : 24), "DeviceCheckRecord");
LX36_STATIC_ASSERT(offsetof(DeviceBlock, count) == LX36_PTR, "DeviceBlock");
LX36_STATIC_ASSERT(sizeof(DeviceBlock) == 2 * LX36_PTR, "DeviceBlock");
LX36_STATIC_ASSERT(sizeof(UnitStatus) == 12, "UnitStatus");
LX36_STATIC_ASSERT(sizeof(ClockRecord) == 14 && offsetof(ClockRecord, second) == 12, "ClockRecord");
LX36_STATIC_ASSERT(sizeof(RemoteOperationRecord) == 22, "RemoteOperationRecord");
LX36_STATIC_ASSERT(offsetof(RemoteOperationRecord, mode) == 6, "RemoteOperationRecord");
LX36_STATIC_ASSERT(offsetof(RemoteOperationRecord, clearMode) == 10, "RemoteOperationRecord");
LX36_STATIC_ASSERT(sizeof(StatusInformationRecord) == 14, "StatusInformationRecord");
LX36_STATIC_ASSERT(offsetof(StatusInformationRecord, scanValue526) == 12, "StatusInformationRecord");
LX36_STATIC_ASSERT(sizeof(FileEntry) == 24 && offsetof(FileEntry, size) == 18, "FileEntry");
LX36_STATIC_ASSERT(sizeof(FileEntryLong) == 54, "FileEntryLong");
LX36_STATIC_ASSERT(offsetof(FileEntryLong, headerText) == 22, "FileEntryLong");
LX36_STATIC_ASSERT(sizeof(SfcProgramRecord) == 10, "SfcProgramRecord");
#undef LX36_PTR

/* Modules that share the records but not the entry names (a port module's "Open", say) define
 * LX36_RECORDS_ONLY before including this header. */
#ifndef LX36_RECORDS_ONLY

/* Factories: null when the unit cannot be allocated. */
#define LX36_FACTORY_LIST(X)                                   \
  X(CommunicationUNITEtherLX36Vora, EtherUnitVora)             \
  X(CommunicationUNITEtherLX36BinaryVora, EtherUnitVoraBinary) \
  X(CommunicationUNITEtherLX36Telk, EtherUnitTelk)             \
  X(CommunicationUNITEtherLX36BinaryTelk, EtherUnitTelkBinary) \
  X(CommunicationUNITEtherLX36NLK60, EtherUnitNLK60)           \
  X(CommunicationUNITEtherLX36BinaryNLK60, EtherUnitNLK60Binary)

#define LX36_DECLARE_FACTORY(factory, unitClass) \
  LX36_EXPORT void* LX36_CALL factory(void* cpuModule, uint32_t hostData, void* portModule);
LX36_FACTORY_LIST(LX36_DECLARE_FACTORY)
#undef LX36_DECLARE_FACTORY

/* Destroys and frees a unit through its slot 0 with flags 1 (null: nothing). Calls nothing in
 * the port module: Close it first. */
LX36_EXPORT void LX36_CALL DeleteUNIT(void* unit);

/* Enables progress counting and zeroes the counters; returns 0. */
LX36_EXPORT uint32_t LX36_CALL StatusInitialize(void* unit, uint32_t arg);

#define LX36_OP(slot, name, params, exportParams, args) LX36_EXPORT uint32_t LX36_CALL name exportParams;
#define LX36_OP_HIDDEN(slot, name, params, exportParams, args)
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args)
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR

#endif /* LX36_RECORDS_ONLY */

#ifdef __cplusplus
}
#endif

#endif
