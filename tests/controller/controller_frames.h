// Expected request frames of the controller operations, as the harness opens the unit: network
// 0x00, PC 0xFF, monitoring timer 0x0010.
#ifndef LX36_TESTS_CONTROLLER_FRAMES_H
#define LX36_TESTS_CONTROLLER_FRAMES_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace lx36test {

// "5000", network, PC, module I/O "03FF", station "00", data length (counted from the timer on),
// timer, command, subcommand, then data.
inline std::string AsciiRequest(const char* command, const char* subcommand, const std::string& data) {
  char head[32];
  std::snprintf(head, sizeof head, "500000FF03FF00%04X0010%s%s", static_cast<unsigned>(12 + data.size()),
                command, subcommand);
  return std::string(head) + data;
}

// 50 00, network, PC, module I/O (LE16), station, data length (LE16, from the timer on), timer,
// command, subcommand, then data.
inline std::vector<uint8_t> BinaryRequest(uint16_t command, uint16_t subcommand,
                                          const std::vector<uint8_t>& data) {
  const size_t length = 6 + data.size();
  std::vector<uint8_t> frame = {0x50,
                                0x00,
                                /*net*/ 0x00,
                                /*pc*/ 0xFF,
                                /*io*/ 0xFF,
                                0x03,
                                /*st*/ 0x00,
                                static_cast<uint8_t>(length),
                                static_cast<uint8_t>(length >> 8),
                                /*timer*/ 0x10,
                                0x00,
                                static_cast<uint8_t>(command),
                                static_cast<uint8_t>(command >> 8),
                                static_cast<uint8_t>(subcommand),
                                static_cast<uint8_t>(subcommand >> 8)};
  // Byte by byte: a range insert into the brace-initialised vector trips a false array-bounds
  // warning of the 32-bit Windows compiler.
  for (uint8_t byte : data) frame.push_back(byte);
  return frame;
}

// The request in the coding of the unit: command and subcommand as four hexadecimal digits,
// the data in each coding.
inline std::vector<uint8_t> Request(bool binary, const char* command, const char* subcommand,
                                    const std::string& asciiData, const std::vector<uint8_t>& binaryData) {
  if (binary) {
    return BinaryRequest(static_cast<uint16_t>(std::stoul(command, nullptr, 16)),
                         static_cast<uint16_t>(std::stoul(subcommand, nullptr, 16)), binaryData);
  }
  const std::string text = AsciiRequest(command, subcommand, asciiData);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Names a test over (class name, case with a label) after both.
struct ClassAndCaseName {
  template <typename ParamInfo>
  std::string operator()(const ParamInfo& param) const {
    return std::string(std::get<0>(param.param)) + std::get<1>(param.param).label;
  }
};

}  // namespace lx36test

#endif
