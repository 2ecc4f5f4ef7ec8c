// BitDeviceON, BitDeviceOFF and DeviceCheck through the exported entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_test_support.h"

namespace lx36test {
namespace {

// Sets and resets single bits and checks device records through the exported calls, comparing
// return codes, simulated memory and frames sent. The parameterised tests run on a simulator: a
// bit device takes one bit write, while a bit inside a word takes a word read followed by a word
// write. A refused name has to be caught before anything is sent. The record checks use a harness
// that is not opened, because they need no exchange with a controller.
class BitAccess : public ::testing::TestWithParam<UnitClass> {
 protected:
  BitAccess() : unit(GetParam()), h(unit.h), model(unit.sim.model()) {}
  // Has to stay the first member: members are built in declaration order, and h and model refer
  // into this object.
  SimulatedUnit unit;
  Harness& h;
  lx36sim::Model& model;
};
INSTANTIATE_TEST_SUITE_P(Device, BitAccess, ::testing::ValuesIn(ClassesWhere(OffersRandomAccess)),
                         UnitClassName());

// Until StatusInitialize turns progress counting on, a finished operation leaves it at 0.
TEST_P(BitAccess, ProgressStaysUntouchedUntilCounted) {
  const CString bit("M10");
  const CString bitOfWord("D0.3");
  ASSERT_RC(0, BitDeviceON(h.unit, &bit));
  ASSERT_RC(0, BitDeviceOFF(h.unit, &bitOfWord));
  EXPECT_EQ(0, h.Status().progressPercent);
}

TEST_P(BitAccess, BitDeviceIsSetAndResetByOneBitWrite) {
  const CString name("M10");
  StatusInitialize(h.unit, 0);
  ASSERT_RC(0, BitDeviceON(h.unit, &name));
  EXPECT_TRUE(model.Bit("M*", 10));
  EXPECT_EQ(100, h.Status().progressPercent);
  ASSERT_RC(0, BitDeviceOFF(h.unit, &name));
  EXPECT_FALSE(model.Bit("M*", 10));
  // The log text holds device and count but no value, so setting and resetting look alike here;
  // the last field of the frames below tells them apart, 01 for on and 00 for off.
  EXPECT_EQ((std::vector<std::string>{"1402/0001 M*10:1", "1402/0001 M*10:1"}), unit.Requests());
  const bool binary = h.unitClass.binary;
  EXPECT_EQ(Request(binary, 0x1402, 0x0001,
                    "01"
                    "M*000010"
                    "01",
                    {0x01, 0x0A, 0x00, 0x00, 0x90, 0x01}),
            h.Sent(0));
  EXPECT_EQ(Request(binary, 0x1402, 0x0001,
                    "01"
                    "M*000010"
                    "00",
                    {0x01, 0x0A, 0x00, 0x00, 0x90, 0x00}),
            h.Sent(1));
}

// A bit of a word device: the word is read, the bit changed, the word written back whatever the
// bit's state was.
TEST_P(BitAccess, BitOfAWordIsReadChangedAndWrittenBack) {
  struct Case {
    const char* name;
    bool on;
    uint16_t before, after;
  };
  // Clearing bit F of 0xFFFF gives 0x7FFF, setting bit 0 of 0x1234 gives 0x1235. In the last two
  // rows the bit already has the wanted state, so the word keeps its value.
  const Case cases[] = {
      {"D100.F", false, 0xFFFF, 0x7FFF},
      {"D100.0", true, 0x1234, 0x1235},
      {"D100.0", true, 0x1235, 0x1235},
      {"W1A.8", false, 0x00FF, 0x00FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CString name(c.name);
    const std::string code = c.name[0] == 'W' ? "W*" : "D*";
    const uint32_t number = c.name[0] == 'W' ? 0x1A : 100;
    ASSERT_TRUE(model.SetWord(code, number, c.before));
    ASSERT_RC(0, c.on ? BitDeviceON(h.unit, &name) : BitDeviceOFF(h.unit, &name));
    EXPECT_EQ(c.after, model.Word(code, number));
    const std::string point = c.name[0] == 'W' ? "W*1A:1" : "D*100:1";
    // Requests() empties the log, so every case sees just its own read and write, in that order.
    EXPECT_EQ((std::vector<std::string>{"0401/0000 " + point, "1401/0000 " + point}), unit.Requests());
  }
}

TEST_P(BitAccess, FailedWordReadLeavesTheControllerAlone) {
  unit.sim.faults().EndCodeOnCommand(0x0401, 0x4A5B);
  ASSERT_TRUE(model.SetWord("D*", 5, 0x00F0));
  StatusInitialize(h.unit, 0);
  const CString name("D5.0");
  EXPECT_RC(EndCodeBase + 0x4A5B, BitDeviceON(h.unit, &name));
  // A completed D5.0 would have left 0x00F1; the old value and the single logged request show that
  // no write followed the failed read.
  EXPECT_EQ(0x00F0, model.Word("D*", 5));
  EXPECT_EQ(1u, unit.Requests().size());
  EXPECT_EQ(0, h.Status().progressPercent);
}

TEST_P(BitAccess, OnlyBitsAreSetOrReset) {
  FixtureCpuFailName("D7", 0x01234567);
  FixtureCpuOverrideName("D-1", "M*", -1, 1, 10);
  // D7 shows that the CPU-support module's own error code comes back unchanged, D-1 that a name
  // resolved as a bit is still refused when its number is negative.
  const struct {
    const char* name;
    uint32_t expected;
  } cases[] = {{"D0", ErrDeviceInvalid},
               {"ZR10", ErrDeviceInvalid},
               {"K4M0", ErrDeviceInvalid},
               {"D7", 0x01234567},
               {"D-1", ErrDeviceInvalid}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CString name(c.name);
    EXPECT_RC(c.expected, BitDeviceON(h.unit, &name));
    EXPECT_RC(c.expected, BitDeviceOFF(h.unit, &name));
  }
  EXPECT_EQ(0, h.SentCount());
}

// ---- DeviceCheck ----

struct CheckCase {
  const char* name;
  int32_t points;
  uint32_t expected;
  // The kind left in the record, on refusal too: R32760 ends with 2 when its range is accepted and
  // with 4 when it is not.
  uint32_t kindAfter;
};

DeviceCheckRecord CheckRecord(const char* name, int32_t points) {
  DeviceCheckRecord record{};
  record.name = name;
  record.pointCount = points;
  return record;
}

TEST(DeviceCheck, FullCheckRangesFileRegistersAndGivesTheAccessClass) {
  // An R number has to stay within a block of 32768: 32760 with 8 points ends at 32767, and a
  // ninth would leave it. ZR numbers run on across blocks, so ZR7FF8, also 32760, takes 9 points.
  // K4X0 fits one word and gives 2; K5X0 needs more than 16 bits and gives 3.
  const CheckCase cases[] = {
      {"R32760", 8, 0, 2},
      {"R32760", 9, ErrSizeInvalid, 4},
      {"ER2R32760", 9, ErrSizeInvalid, 4},
      {"ZR7FF8", 9, 0, 2},
      {"ZRFE7FF", 1, 0, 2},
      {"ZRFE7FF", 2, ErrSizeInvalid, 4},
      {"K4X0", 1, 0, 2},
      {"K5X0", 1, 0, 3},
      {"D0.1", 1, 0, 1},
      {"X0", 1, 0, 1},
      {"D0", 1, 0, 2},
  };
  for (const char* unitClass : {"Vora", "BinaryVora", "Telk", "BinaryTelk"}) {
    Harness h(UnitClassNamed(unitClass));
    for (const CheckCase& c : cases) {
      SCOPED_TRACE(std::string(unitClass) + " " + c.name + " x" + std::to_string(c.points));
      DeviceCheckRecord record = CheckRecord(c.name, c.points);
      EXPECT_RC(c.expected, DeviceCheck(h.unit, &record));
      EXPECT_EQ(c.kindAfter, record.kind);
    }
    FixtureCpuFailName("D7", 0x01234567);
    DeviceCheckRecord refused = CheckRecord("D7", 1);
    EXPECT_RC(0x01234567, DeviceCheck(h.unit, &refused));
    EXPECT_EQ(0, h.SentCount());
  }
}

TEST(DeviceCheck, NetworkModulesAcceptWordDevicesOnly) {
  for (const char* unitClass : {"NLK60", "BinaryNLK60"}) {
    Harness h(UnitClassNamed(unitClass));
    // A refused name keeps the kind found for it: K4X0 ends with 0x10400 here, where the full
    // check above gives 2.
    const CheckCase cases[] = {
        {"D0", 1, 0, 2},
        {"W10", 4, 0, 2},
        {"ZR0", 1, ErrDeviceInvalid, 4},
        {"X0", 1, ErrDeviceInvalid, 1},
        {"K4X0", 1, ErrDeviceInvalid, 0x10400},
        {"D0.1", 1, ErrDeviceInvalid, 0x20100},
    };
    for (const CheckCase& c : cases) {
      SCOPED_TRACE(std::string(unitClass) + " " + c.name);
      DeviceCheckRecord record = CheckRecord(c.name, c.points);
      EXPECT_RC(c.expected, DeviceCheck(h.unit, &record));
      EXPECT_EQ(c.kindAfter, record.kind);
    }
    const CString name("M0");
    EXPECT_RC(ErrUnsupported, BitDeviceON(h.unit, &name));
    EXPECT_RC(ErrUnsupported, BitDeviceOFF(h.unit, &name));
  }
}

}  // namespace
}  // namespace lx36test
