// A unit of one Telk class against the controller simulator of its coding, for the program,
// directory and attribute operations: the requests the simulator received as "0203/0000"
// texts, and the simulator's own view of drives and files.
#ifndef LX36_TESTS_FILES_FILES_SIM_UNIT_H
#define LX36_TESTS_FILES_FILES_SIM_UNIT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"
#include "lx36sim/file_system.h"

namespace lx36test {

// The two classes that offer file operations.
inline const char* const kTelkClasses[] = {"Telk", "BinaryTelk"};

class FilesSimUnit {
 public:
  explicit FilesSimUnit(const char* className)
      : sim(UnitClassNamed(className).binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii),
        h(UnitClassNamed(className)) {
    h.UseSimulator(sim);
    EXPECT_EQ(0u, h.Open());
  }

  bool binary() const { return h.unitClass.binary; }
  lx36sim::Drive& drive(int d) { return sim.model().files().drive(d); }

  // "command/subcommand" of every request received since the last call.
  std::vector<std::string> Requests() {
    std::vector<std::string> texts;
    for (const lx36sim::RequestRecord& record : sim.log()) {
      char text[16];
      std::snprintf(text, sizeof text, "%04X/%04X", record.command, record.subcommand);
      texts.emplace_back(text);
    }
    sim.ClearLog();
    return texts;
  }

  // The request frames received since the last ClearLog, as sent.
  std::vector<std::vector<uint8_t>> Frames() const {
    std::vector<std::vector<uint8_t>> frames;
    for (const lx36sim::RequestRecord& record : sim.log()) frames.push_back(record.raw);
    return frames;
  }

  // Whether any file of the drive is left locked.
  bool AnyLocked(int d) {
    for (const auto& file : drive(d).files()) {
      if (file.second.locked) return true;
    }
    return false;
  }

  lx36sim::Controller sim;
  Harness h;
};

}  // namespace lx36test

#endif
