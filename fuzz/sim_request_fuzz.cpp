// The simulator answers any bytes with a response or a refusal, never a crash. The first byte
// picks the coding; the rest is one request, or, when bit 1 of the first byte is set, several
// requests to one controller, each behind a one-byte length, so that requests meet the state
// earlier ones left (a registration, a created or locked file).
#include <cstddef>
#include <string>
#include <vector>

#include "lx36sim/controller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  lx36sim::Controller sim((data[0] & 1) != 0 ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii);
  if ((data[0] & 2) == 0) {
    sim.Answer(data + 1, size - 1);
    return 0;
  }
  size_t at = 1;
  while (at < size) {
    const size_t length = data[at++];
    const size_t take = length < size - at ? length : size - at;
    sim.Answer(data + at, take);
    at += take;
  }
  return 0;
}

std::vector<std::vector<uint8_t>> FuzzSeeds() {
  const std::string ascii = std::string("\x00", 1) + "500000FF03FF000018001004010000D*0001000003";
  const std::vector<uint8_t> binary = {0x01, 0x50, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00, 0x0C, 0x00, 0x10,
                                       0x00, 0x01, 0x04, 0x00, 0x00, 0x64, 0x00, 0x00, 0xA8, 0x03, 0x00};
  std::vector<std::vector<uint8_t>> seeds = {std::vector<uint8_t>(ascii.begin(), ascii.end()), binary};
  for (size_t cut = 1; cut < binary.size(); cut += 3)
    seeds.emplace_back(binary.begin(), binary.begin() + static_cast<std::ptrdiff_t>(cut));
  for (size_t cut = 1; cut < ascii.size(); cut += 5)
    seeds.emplace_back(ascii.begin(), ascii.begin() + static_cast<std::ptrdiff_t>(cut));
  // A registration, then two reads of it.
  const std::string regist =
      "500000FF03FF000020001008010000"
      "0200"
      "D*000100"
      "W*000010";
  const std::string read = "500000FF03FF00000C001008020000";
  std::vector<uint8_t> session = {0x02};
  for (const std::string* frame : {&regist, &read, &read}) {
    session.push_back(static_cast<uint8_t>(frame->size()));
    session.insert(session.end(), frame->begin(), frame->end());
  }
  seeds.push_back(session);
  return seeds;
}
