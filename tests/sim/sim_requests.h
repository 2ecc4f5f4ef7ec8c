// Request and response frames for the simulator's tests, independent of the driver's builders
// and of the simulator's codec: network 00, PC FF, module I/O 03FF, station 00, timer 0010.
#ifndef LX36_TESTS_SIM_SIM_REQUESTS_H
#define LX36_TESTS_SIM_SIM_REQUESTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/frames.h"
#include "lx36sim/controller.h"

namespace simtest {

using Bytes = std::vector<uint8_t>;

// The tests' own hand-built frames (tests/fixtures), with the command, subcommand and end code
// given as text so that a test can also send what no builder would.
using lx36test::BinaryRequest;

inline std::string AsciiRequest(const std::string& command, const std::string& sub, const std::string& data) {
  return lx36test::AsciiRequest(0, 0, data).replace(22, 8, command + sub);
}

inline std::string Ask(lx36sim::Controller& c, const std::string& frame) {
  Bytes r = c.Answer(reinterpret_cast<const uint8_t*>(frame.data()), frame.size());
  return {r.begin(), r.end()};
}

inline Bytes Ask(lx36sim::Controller& c, const Bytes& frame) { return c.Answer(frame.data(), frame.size()); }

inline std::string AsciiResponse(const std::string& endCode, const std::string& data) {
  return lx36test::AsciiAnswer(0, data).replace(18, 4, endCode);
}

inline Bytes BinaryResponse(uint16_t endCode, const Bytes& data) {
  return lx36test::BinaryAnswer(endCode, data);
}

// The end code of a response in either coding; -1 when the response is too short to carry one.
inline int EndCodeOf(const std::string& r) {
  return r.size() < 22 ? -1 : std::stoi(r.substr(18, 4), nullptr, 16);
}
inline int EndCodeOf(const Bytes& r) { return r.size() < 11 ? -1 : r[9] | r[10] << 8; }

}  // namespace simtest

#endif  // LX36_TESTS_SIM_SIM_REQUESTS_H
