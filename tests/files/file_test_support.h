// What the file tests share: a Telk unit of either coding against the simulated controller, and
// the request sequence the controller saw, as "0203", "0808/0001" and so on.
#ifndef LX36_TESTS_FILES_FILE_TEST_SUPPORT_H
#define LX36_TESTS_FILES_FILE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"

namespace lx36test {

// Bytes that show where they came from.
inline std::vector<uint8_t> Pattern(size_t n, uint8_t seed = 1) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + seed);
  return v;
}

// Each request as its command, and its subcommand where the command has several.
inline std::vector<std::string> Sequence(const lx36sim::Controller& sim) {
  std::vector<std::string> out;
  for (const lx36sim::RequestRecord& r : sim.log()) {
    char text[16];
    if (r.command == 0x0808 || r.command == 0x1204) {
      std::snprintf(text, sizeof text, "%04X/%04X", r.command, r.subcommand);
    } else {
      std::snprintf(text, sizeof text, "%04X", r.command);
    }
    out.emplace_back(text);
  }
  return out;
}

inline std::vector<std::string> Repeat(const std::string& request, int times) {
  return std::vector<std::string>(static_cast<size_t>(times), request);
}

inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

class TelkFiles : public ::testing::TestWithParam<const char*> {
 protected:
  TelkFiles()
      : h(UnitClassNamed(GetParam())),
        binary(h.unitClass.binary),
        sim(binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii) {}
  void SetUp() override {
    ASSERT_RC(0, h.Open());
    h.UseSimulator(sim);
  }
  void TearDown() override { FixtureCpuReset(); }
  lx36sim::Drive& Drive(int d) { return sim.model().files().drive(d); }
  lx36sim::SimFile* File(int d, const char* name) { return Drive(d).Find(name); }

  Harness h;
  bool binary;
  lx36sim::Controller sim;
};

}  // namespace lx36test

#endif
