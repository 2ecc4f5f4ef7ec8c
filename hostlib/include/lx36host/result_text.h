// Names and meanings of result codes, and the exit code each kind of result leads to.
#ifndef LX36HOST_RESULT_TEXT_H
#define LX36HOST_RESULT_TEXT_H

#include <cstdint>
#include <string>

namespace lx36host {

struct ResultText {
  std::string name;     // "ErrSizeInvalid", "PortConnectRefused", "EndCode 0xC105", "unknown"
  std::string meaning;  // one sentence
  std::string source;   // "driver", "port module", "CPU-support module", "controller"
};

// From the shared result-code description (lx36results/result_describe.h); controller end codes
// are named "EndCode 0xC105" and explained where the simulator's end-code table knows them.
ResultText DescribeResult(uint32_t code);

// "ErrSizeInvalid (0x01802005, driver): a count, size, length or range out of bounds"
std::string ResultSentence(uint32_t code);

int ExitCodeForResult(uint32_t code);

std::string Hex32(uint32_t value);  // "0x01802005"

}  // namespace lx36host

#endif
