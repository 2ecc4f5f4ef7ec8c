// Request frames written out for the simulator's tests, independent of the driver's builders
// and of the simulator's codec: network 00, PC FF, module I/O 03FF, station 00, timer 0010.
#ifndef LX36_TESTS_SIM_SIM_REQUESTS_H
#define LX36_TESTS_SIM_SIM_REQUESTS_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "lx36sim/controller.h"

namespace simtest {

using Bytes = std::vector<uint8_t>;

// "500000FF03FF00" + data length + "0010" + command + subcommand + data.
inline std::string AsciiRequest(const std::string& command, const std::string& sub, const std::string& data) {
  char length[8];
  std::snprintf(length, sizeof length, "%04X", static_cast<unsigned>(12 + data.size()));
  return "500000FF03FF00" + std::string(length) + "0010" + command + sub + data;
}

// A binary frame made at its final size and filled in place: nothing is appended, so nothing
// is moved.
inline Bytes HeadThenData(std::initializer_list<uint8_t> head, const Bytes& data) {
  Bytes frame(head.size() + data.size());
  std::copy(data.begin(), data.end(), std::copy(head.begin(), head.end(), frame.begin()));
  return frame;
}

// 50 00 00 FF FF 03 00, data length (LE16), timer 10 00, command, subcommand (LE16), data.
inline Bytes BinaryRequest(uint16_t command, uint16_t sub, const Bytes& data) {
  const size_t length = 6 + data.size();
  return HeadThenData(
      {0x50, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00, static_cast<uint8_t>(length),
       static_cast<uint8_t>(length >> 8), 0x10, 0x00, static_cast<uint8_t>(command),
       static_cast<uint8_t>(command >> 8), static_cast<uint8_t>(sub), static_cast<uint8_t>(sub >> 8)},
      data);
}

inline std::string Ask(lx36sim::Controller& c, const std::string& frame) {
  Bytes r = c.Answer(reinterpret_cast<const uint8_t*>(frame.data()), frame.size());
  return {r.begin(), r.end()};
}

inline Bytes Ask(lx36sim::Controller& c, const Bytes& frame) { return c.Answer(frame.data(), frame.size()); }

// The expected ASCII response: "D00000FF03FF00", data length, end code, data.
inline std::string AsciiResponse(const std::string& endCode, const std::string& data) {
  char length[8];
  std::snprintf(length, sizeof length, "%04X", static_cast<unsigned>(4 + data.size()));
  return "D00000FF03FF00" + std::string(length) + endCode + data;
}

// D0 00 00 FF FF 03 00, data length (LE16), end code (LE16), data.
inline Bytes BinaryResponse(uint16_t endCode, const Bytes& data) {
  const size_t length = 2 + data.size();
  return HeadThenData(
      {0xD0, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00, static_cast<uint8_t>(length),
       static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(endCode), static_cast<uint8_t>(endCode >> 8)},
      data);
}

// The end code of a response in either coding; -1 when the response is too short to carry one.
inline int EndCodeOf(const std::string& r) {
  return r.size() < 22 ? -1 : std::stoi(r.substr(18, 4), nullptr, 16);
}
inline int EndCodeOf(const Bytes& r) { return r.size() < 11 ? -1 : r[9] | r[10] << 8; }

}  // namespace simtest

#endif  // LX36_TESTS_SIM_SIM_REQUESTS_H
