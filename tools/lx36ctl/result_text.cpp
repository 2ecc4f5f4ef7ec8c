#include "result_text.h"

#include <cstdio>

#include "exit_codes.h"
#include "lx36cpu/refusal_codes.h"
#include "lx36ether/result_codes.h"
#include "lx36port/port_tcp.h"

namespace lx36ctl {
namespace {

struct Row {
  uint32_t code;
  const char* name;
  const char* meaning;
};

#define LX36CTL_ROW(name, value, meaning) {value, #name, meaning},
const Row kPortRows[] = {LX36PORT_RESULT_CODE_LIST(LX36CTL_ROW)};
const Row kCpuRows[] = {LX36CPU_REFUSAL_CODE_LIST(LX36CTL_ROW)};
#undef LX36CTL_ROW

template <size_t N>
const Row* Find(const Row (&rows)[N], uint32_t code) {
  for (const Row& row : rows) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

constexpr uint32_t kPortRange = 0x01910000, kCpuRange = 0x01900000, kDriverRange = 0x01800000;

}  // namespace

std::string Hex32(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", value);
  return text;
}

ResultText DescribeResult(uint32_t code, const char* (*endCodeMeaning)(uint16_t)) {
  if (code == 0) return {"Success", "the operation succeeded", "driver"};
  uint16_t endCode = 0;
  if (Lx36EndCodeOf(code, &endCode)) {
    char name[32];
    std::snprintf(name, sizeof(name), "EndCode 0x%04X", endCode);
    const char* meaning = endCodeMeaning != nullptr ? endCodeMeaning(endCode) : nullptr;
    return {name, meaning != nullptr ? meaning : "the controller refused the request with this end code",
            "controller"};
  }
  if (const Lx36ResultCodeInfo* info = Lx36ResultCodeFind(code)) {
    return {info->name, info->meaning, "driver"};
  }
  if (const Row* row = Find(kPortRows, code)) return {row->name, row->meaning, "port module"};
  if (const Row* row = Find(kCpuRows, code)) return {row->name, row->meaning, "CPU-support module"};
  return {"unknown", "a result code that none of the known tables lists", "unknown"};
}

std::string ResultSentence(uint32_t code, const char* (*endCodeMeaning)(uint16_t)) {
  ResultText text = DescribeResult(code, endCodeMeaning);
  return text.name + " (" + Hex32(code) + ", " + text.source + "): " + text.meaning;
}

int ExitCodeForResult(uint32_t code) {
  if (code == 0) return kExitOk;
  if (Lx36EndCodeOf(code, nullptr)) return kExitControllerRefused;
  // Not offered, by the unit class or by the port module (a ping over UDP): no retry helps.
  if (code == ErrUnsupported || code == PortUnsupported) return kExitUnsupported;
  // A module record without its module or entry, or no memory: the set-up, not the request.
  if (code == ErrModuleMissing || code == ErrEntryMissing || code == ErrNoMemory) return kExitSetup;
  // The controller answered, but not as asked: SM400 off, or a clock setting it refused.
  if (code == ErrCpuNotAlive || code == ErrClockSetRefused) return kExitControllerRefused;
  // A short response or a cancel is the exchange failing, as the port module's codes are.
  if (code == ErrResponseShort || code == ErrCanceled) return kExitCommunication;
  switch (code & 0xFFFF0000u) {
    case kPortRange:
      return kExitCommunication;
    case kCpuRange:
      return kExitRequestRefused;
    default:
      break;
  }
  if ((code & 0xFFF00000u) == kDriverRange && Lx36ResultCodeFind(code) != nullptr) {
    return kExitRequestRefused;
  }
  return kExitUnknownResult;
}

}  // namespace lx36ctl
