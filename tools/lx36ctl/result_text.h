// Names and meanings of result codes, from the tables the driver, the port module and the
// CPU-support module publish, and the exit code each kind of result leads to.
#ifndef LX36CTL_RESULT_TEXT_H
#define LX36CTL_RESULT_TEXT_H

#include <cstdint>
#include <string>

namespace lx36ctl {

struct ResultText {
  std::string name;     // "ErrSizeInvalid", "PortConnectRefused", "EndCode 0xC105", "unknown"
  std::string meaning;  // one sentence
  std::string source;   // "driver", "port module", "CPU-support module", "controller"
};

// endCodeMeaning, when given, explains controller end codes (the embedded simulator knows its
// own; a real controller's manual explains them).
ResultText DescribeResult(uint32_t code, const char* (*endCodeMeaning)(uint16_t) = nullptr);

// "ErrSizeInvalid (0x01802005): a count, size, length or range out of bounds"
std::string ResultSentence(uint32_t code, const char* (*endCodeMeaning)(uint16_t) = nullptr);

int ExitCodeForResult(uint32_t code);

std::string Hex32(uint32_t value);  // "0x01802005"

}  // namespace lx36ctl

#endif
