// The operation table: slots a class does not perform answer ErrUnsupported and touch nothing;
// forwarders reach their targets; exactly the operation list is exported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "export_table.h"
#include "fixtures/unit_harness.h"

// Checks through the exported entries that operations a unit class does not perform answer
// ErrUnsupported, send no frame and leave their outputs as they were. The export test expands the
// operation list and the factory list with macros of its own to get the expected names, then
// compares them in both directions with the names found in the built library. The function
// declared here has C linkage and reports how many classes it created.
extern "C" int CHeaderCreatesEveryClass(void);

namespace lx36test {
namespace {

TEST(CHeader, CreatesAndDestroysEveryClass) { EXPECT_EQ(6, CHeaderCreatesEveryClass()); }

class EveryClass : public ::testing::TestWithParam<UnitClass> {};
INSTANTIATE_TEST_SUITE_P(Units, EveryClass, ::testing::ValuesIn(kUnitClasses), UnitClassName());

TEST_P(EveryClass, ForwardersToUnperformedTargetsAreUnsupported) {
  Harness h(GetParam());
  // The unit is not opened here, so the answer must not depend on an open port.
  EXPECT_RC(ErrUnsupported, CardInformationEXRead(h.unit, 1, 2, 3));
  EXPECT_RC(ErrUnsupported, ProgramBlockRunWrite2(h.unit, 1, 2, 3, 4, 5, 6, 7));
  EXPECT_RC(ErrUnsupported, RemoteProgramRun2(h.unit, 1, 2, 3, 4));
  EXPECT_RC(ErrUnsupported, FileFormat2(h.unit, 1, 2, 3));
}

TEST_P(EveryClass, UnperformedSlotsLeaveProgressAndOutputsAlone) {
  Harness h(GetParam());
  ASSERT_RC(0, h.Open());
  StatusInitialize(h.unit, 0);  // progressPercent 0: an operation that finishes would make it 100
  FixturePortClearLog(h.port);
  EXPECT_RC(ErrUnsupported, CpuInitial(h.unit));
  EXPECT_RC(ErrUnsupported, TransmitROM(h.unit, 0));
  // A non-zero pattern, so that an output cleared to 0 is noticed as well as one that is filled.
  uint32_t output[4] = {0xA5A5A5A5, 0xA5A5A5A5, 0xA5A5A5A5, 0xA5A5A5A5};
  // Every address argument gets the same array, so a write through any of them shows up in the
  // final loop.
  const auto at = reinterpret_cast<intptr_t>(output);
  const SfcProgramRecord record = {};
  EXPECT_RC(ErrUnsupported, SfcProgramRead(h.unit, at, at, at, at, record, at));
  EXPECT_RC(ErrUnsupported, OSWriteEnd(h.unit));
  EXPECT_EQ(0, h.Status().progressPercent);
  EXPECT_EQ(0, h.SentCount());
  for (uint32_t word : output) EXPECT_EQ(0xA5A5A5A5u, word);
}

TEST(NLK60, RandomReadIsUnsupportedAndLeavesOutputs) {
  for (const char* name : {"NLK60", "BinaryNLK60"}) {
    Harness h(UnitClassNamed(name));
    ASSERT_RC(0, h.Open());
    CString names[1] = {CString("D100")};
    uint16_t values[1] = {0xBEEF};
    EXPECT_RC(ErrUnsupported, DeviceRandomRead(h.unit, names, 1, 0, 0, 0, values));
    EXPECT_EQ(0xBEEF, values[0]);
    EXPECT_EQ(0, h.SentCount());
  }
}

TEST(Vora, OpenInitialIsUnsupported) {
  for (const char* name : {"Vora", "BinaryVora"}) {
    Harness h(UnitClassNamed(name));
    ASSERT_RC(0, h.Open());
    EXPECT_RC(ErrUnsupported, OpenInitial(h.unit, 0, 0));
    EXPECT_EQ(0, h.SentCount());
  }
}

// The names the driver must export: the operation list less slots 1 and 2, the six factories,
// DeleteUNIT and StatusInitialize.
std::set<std::string> ExpectedExports() {
  // Put in by hand because the macros below do not supply them: the destructor entry expands to
  // nothing.
  std::set<std::string> names = {"DeleteUNIT", "StatusInitialize"};
#define LX36_OP(slot, name, params, exportParams, args) names.insert(#name);
#define LX36_OP_HIDDEN(slot, name, params, exportParams, args)
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args)
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR
#define LX36_FACTORY_NAME(factory, unitClass) names.insert(#factory);
  LX36_FACTORY_LIST(LX36_FACTORY_NAME)
#undef LX36_FACTORY_NAME
  return names;
}

std::string DriverPath() {
#if defined(_WIN32)
  return "lx36ether.dll";
#else
  // Falls back to the current directory when the variable is unset; a std::string must not be
  // built from the null that getenv then returns.
  const char* dir = std::getenv("LX36_MODULE_DIR");
  return std::string(dir != nullptr ? dir : ".") + "/liblx36ether.so";
#endif
}

TEST(Exports, TheLibraryExportsExactlyTheOperationList) {
  const std::set<std::string> expected = ExpectedExports();
  // The list has 244 entries. Without the two hidden ones and the destructor 241 remain; the two
  // names added by hand and six factories make 249.
  EXPECT_EQ(249u, expected.size());
  const std::set<std::string> exported = ExportedNames(DriverPath());
  // Two loops rather than one comparison of the sets, so that each missing or surplus name is
  // reported by itself.
  for (const std::string& name : expected) EXPECT_EQ(1u, exported.count(name)) << "not exported: " << name;
  for (const std::string& name : exported)
    EXPECT_EQ(1u, expected.count(name)) << "exported by mistake: " << name;
}

}  // namespace
}  // namespace lx36test
