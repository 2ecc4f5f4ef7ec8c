#include "lx36host/result_text.h"

#include <cstdio>

#include "lx36host/exit_codes.h"
#include "lx36port/port_tcp.h"
#include "lx36results/result_describe.h"

namespace lx36host {
namespace {

constexpr uint32_t kPortRange = 0x01910000, kCpuRange = 0x01900000, kDriverRange = 0x01800000;

}  // namespace

std::string Hex32(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", value);
  return text;
}

ResultText DescribeResult(uint32_t code) {
  const Lx36ResultDescription d = Lx36DescribeResult(code);
  if (d.isEndCode != 0) {
    char name[32];
    std::snprintf(name, sizeof(name), "EndCode 0x%04X", d.endCode);
    return {name, d.meaning, d.source};
  }
  return {d.name, d.meaning, code == 0 ? "driver" : d.source};
}

std::string ResultSentence(uint32_t code) {
  ResultText text = DescribeResult(code);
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

}  // namespace lx36host
