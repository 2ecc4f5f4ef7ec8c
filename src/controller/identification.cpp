#include "controller/identification.h"

#include <cstring>

#include "frame/fields.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {
namespace {

constexpr uint8_t kCpuTypeCode = 0x21;
constexpr char kModelText[] = "T4RCPU";  // copied with its terminating zero

// The status record, 14 bytes, little-endian: length (4) 14, state code (2) from SD203,
// switch code (2) from SD200, then SD524, SD520 and SD526 (2 each), each plus 1 when the
// device after it is not 0.
constexpr uint32_t kStatusRecordLength = 14;
constexpr int kStateCodeAt = 4;
constexpr int kSwitchCodeAt = 6;
constexpr int kScanValuesAt = 8;

constexpr int32_t kErrorBlockWords = 27;  // SD0 to SD26

// Device value (low 4 bits) to record code; values not listed leave the caller's word.
struct CodeMapping {
  uint16_t device;
  uint16_t code;
};
constexpr CodeMapping kStateCodes[] = {{0, 0}, {1, 3}, {2, 1}, {3, 2}};  // SD203
constexpr CodeMapping kSwitchCodes[] = {{0, 0}, {1, 1}, {2, 4}};         // SD200

template <size_t N>
void PutMappedCode(uint8_t* field, const CodeMapping (&table)[N], uint16_t deviceValue) {
  for (const CodeMapping& row : table) {
    if (row.device == (deviceValue & 0x000F)) {
      PutLE16(field, row.code);
      return;
    }
  }
}

// value, plus 1 when its high part is not 0; 16-bit, so 0xFFFF plus 1 is 0.
uint16_t CarriedValue(uint16_t value, uint16_t high) {
  return static_cast<uint16_t>(value + (high != 0 ? 1 : 0));
}

uint32_t SpecialWordsRead(ControllerSlots& unit, const char* name, int32_t count, uint16_t* words) {
  const CString device(name);
  if (device.NoMemory()) return ErrNoMemory;
  int32_t countOut = 0;
  return unit.DeviceRead(&device, count, &countOut, words);
}

}  // namespace

uint32_t CpuAliveRead(ControllerSlots& unit, uint8_t* code) {
  const CString names[1] = {CString("SM400")};
  if (names[0].NoMemory()) return ErrNoMemory;
  uint32_t unusedFourth = 0;
  uint32_t unusedFifth = 0;
  uint16_t value = 0;
  const uint32_t result = unit.DeviceRandomRead(names, 1, 0, reinterpret_cast<intptr_t>(&unusedFourth),
                                                reinterpret_cast<intptr_t>(&unusedFifth), &value);
  if (result != 0) return result;
  if (value != 1) return ErrCpuNotAlive;
  *code = kCpuTypeCode;
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

uint32_t ConfirmationRead(ControllerSlots& unit, uint32_t* code, char* model) {
  *code = 0;
  // The type code goes into the low byte; the other three stay 0.
  uint8_t typeCode = 0;
  const uint32_t result = unit.CpuAliveCheck(&typeCode);
  if (result != 0) return result;
  *code = typeCode;
  std::memcpy(model, kModelText, sizeof kModelText);
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

uint32_t StatusRecordRead(ControllerSlots& unit, void* statusRecord) {
  auto* record = static_cast<uint8_t*>(statusRecord);
  PutLE32(record, kStatusRecordLength);
  uint16_t sd200[4] = {};
  uint32_t result = SpecialWordsRead(unit, "SD200", 4, sd200);
  if (result != 0) return result;
  uint16_t sd520[8] = {};
  result = SpecialWordsRead(unit, "SD520", 8, sd520);
  if (result != 0) return result;
  PutMappedCode(record + kStateCodeAt, kStateCodes, sd200[3]);
  PutMappedCode(record + kSwitchCodeAt, kSwitchCodes, sd200[0]);
  PutLE16(record + kScanValuesAt, CarriedValue(sd520[4], sd520[5]));
  PutLE16(record + kScanValuesAt + 2, CarriedValue(sd520[0], sd520[1]));
  PutLE16(record + kScanValuesAt + 4, CarriedValue(sd520[6], sd520[7]));
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

uint32_t ErrorBlockRead(ControllerSlots& unit, int32_t* size, uint16_t* block) {
  *size = kErrorBlockWords * 2;
  if (block == nullptr) return 0;
  const uint32_t result = SpecialWordsRead(unit, "SD0", kErrorBlockWords, block);
  unit.Link().ProgressFinishWhenCounting();
  return result;
}

}  // namespace lx36
