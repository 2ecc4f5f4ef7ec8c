// A unit of one class against the controller simulator of its coding, and the requests the
// simulator received written as short texts: "0401/0000 D*6:4" is a word read of 4 points from
// D6, "1402/0001 M*16:1 M*17:1" a bit write of two points. Numbers are written in the device's
// own radix (X, W, ZR in hexadecimal).
#ifndef LX36_TESTS_DEVICE_TEST_SUPPORT_H
#define LX36_TESTS_DEVICE_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "fixtures/progress_watcher.h"
#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"
#include "lx36sim/device_table.h"

namespace lx36test {

inline void PrintTo(const UnitClass& unitClass, std::ostream* out) { *out << unitClass.name; }

// The classes that offer an operation, for tables over the factories.
inline std::vector<UnitClass> ClassesWhere(bool (*keep)(const UnitClass&)) {
  std::vector<UnitClass> classes;
  for (const UnitClass& unitClass : kUnitClasses) {
    if (keep(unitClass)) classes.push_back(unitClass);
  }
  return classes;
}

inline bool OffersRandomAccess(const UnitClass& c) { return c.counterpart != Counterpart::kNLK60; }
inline bool OffersMonitor(const UnitClass& c) { return c.counterpart != Counterpart::kVora; }

// The simulator is declared first so that it outlives the unit that talks to it.
class SimulatedUnit {
 public:
  explicit SimulatedUnit(const UnitClass& unitClass)
      : sim(unitClass.binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii), h(unitClass) {
    h.UseSimulator(sim);
    EXPECT_EQ(0u, h.Open());
  }

  // The requests received since the last call.
  std::vector<std::string> Requests() {
    std::vector<std::string> texts;
    for (const lx36sim::RequestRecord& record : sim.log()) texts.push_back(RequestText(record));
    sim.ClearLog();
    return texts;
  }

  static std::string RequestText(const lx36sim::RequestRecord& record) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X/%04X", record.command, record.subcommand);
    std::string result = text;
    for (const lx36sim::DevicePoint& point : record.devices) {
      const lx36sim::DeviceEntry* deviceType = lx36sim::FindDevice(point.code);
      std::snprintf(text, sizeof text,
                    deviceType != nullptr && deviceType->radix == 16 ? " %s%X:%u" : " %s%u:%u",
                    point.code.c_str(), point.number, point.count);
      result += text;
    }
    return result;
  }

  lx36sim::Controller sim;
  Harness h;
};

// Names in the host's string form.
inline std::vector<CString> Names(std::initializer_list<const char*> texts) {
  std::vector<CString> names;
  for (const char* text : texts) names.emplace_back(text);
  return names;
}

}  // namespace lx36test

#endif
