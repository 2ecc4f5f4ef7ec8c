// Device fields from point names, the binary code table, and the access class of a device kind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures/result_name.h"
#include "frame/device_code_table.h"
#include "frame/device_field.h"
#include "frame_unit.h"

namespace lx36test {
namespace {

std::string AsciiField(lx36::VoraCommandSlots& unit, const char* pointName) {
  char area[12];
  std::memset(area, '#', sizeof area);
  unit.DeviceFieldMake(CString(pointName), area + 2);
  return {area, sizeof area};
}

TEST(AsciiDeviceField, NumberRightAlignedAfterTheCodeText) {
  FrameUnit f;
  // The number text is copied, not converted: X*1F keeps its 1F behind zeros. A one-letter name
  // gets a blank as second code character, and of seven number characters the last six stay.
  struct Case {
    const char* pointName;
    const char* field;  // with two guard characters on either side
  } cases[] = {
      {"D*100", "##D*000100##"},
      {"X*1F", "##X*00001F##"},
      {"M*0", "##M*000000##"},
      {"ZRFE7FF", "##ZR0FE7FF##"},
      {"D", "## D000000##"},
      {"SD999999", "##SD999999##"},
      // Too long for the field: the builders refuse it first; the field still holds only 8.
      {"D*1234567", "##D*234567##"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.field, AsciiField(f.unit, c.pointName)) << c.pointName;
}

// The check has to come before DeviceFieldMake, which would quietly turn D*1234567 into the
// address of D*234567.
TEST(AsciiDeviceField, NumberTextsOverSixCharactersAreRefused) {
  EXPECT_RC(0, lx36::DeviceFieldCheck(CString("SD999999")));
  EXPECT_RC(ErrDeviceInvalid, lx36::DeviceFieldCheck(CString("D*1234567")));
}

std::vector<uint8_t> BinaryField(lx36::VoraCommandSlots& unit, const char* pointName, uint32_t* result) {
  std::vector<uint8_t> area(10, 0xEE);
  *result = unit.BinDeviceFieldMake(CString(pointName), area.data() + 1);
  return area;
}

TEST(BinaryDeviceField, NumberInTheTablesRadixThenTheCode) {
  FrameUnit f;
  // The radix decides the value: D*100 is decimal and gives 0x64, while ZR100 is hexadecimal and
  // gives 0x000100, stored 00 01 00. Parsing skips leading blanks and stops at the first character
  // that is no digit, so D*12x is 12, or 0x0C. D*16777215 is the largest number 24 bits hold.
  struct Case {
    const char* pointName;
    std::vector<uint8_t> field;
  } cases[] = {
      {"D*100", {0x64, 0x00, 0x00, 0xA8}}, {"X*1F", {0x1F, 0x00, 0x00, 0x9C}},
      {"W*10", {0x10, 0x00, 0x00, 0xB4}},  {"ZR100", {0x00, 0x01, 0x00, 0xB0}},
      {"M 10", {0x0A, 0x00, 0x00, 0x90}},  {"x*1f", {0, 0, 0, 0}},  // code texts are exact
      {"Y* 1f", {0x1F, 0x00, 0x00, 0x9D}}, {"D*16777215", {0xFF, 0xFF, 0xFF, 0xA8}},
      {"D*12x", {0x0C, 0x00, 0x00, 0xA8}}, {"R*32767", {0xFF, 0x7F, 0x00, 0xAF}},
  };
  for (const Case& c : cases) {
    uint32_t result = 1;
    const std::vector<uint8_t> area = BinaryField(f.unit, c.pointName, &result);
    // Each accepted row above has a non-zero code byte, so a zero there marks the row that must be
    // refused.
    const bool known = c.field[3] != 0;
    EXPECT_RC(known ? 0 : ErrDeviceInvalid, result) << c.pointName;
    EXPECT_EQ(c.field, std::vector<uint8_t>(area.begin() + 1, area.begin() + 5)) << c.pointName;
    // The 4 bytes after the field are cleared too, and nothing beyond them is touched.
    EXPECT_EQ(std::vector<uint8_t>({0, 0, 0, 0, 0xEE}), std::vector<uint8_t>(area.begin() + 5, area.end()));
    EXPECT_EQ(0xEE, area[0]);
  }
}

// A wrong address must never go out: unknown codes, numbers without a digit or beyond 24 bits.
TEST(BinaryDeviceField, AddressesTheFieldCannotCarryAreRefusedAndLeaveItZero) {
  FrameUnit f;
  // D*16777216 and X*1000000 are both 2 to the power 24, one past the field. D*99999999999 does
  // not fit 32 bits either, so the parser must notice the overflow and not wrap to a plausible
  // number.
  for (const char* pointName : {"ER10", "D*", "D*G1", "D*16777216", "X*1000000", "D*99999999999", "D", ""}) {
    uint32_t result = 0;
    const std::vector<uint8_t> area = BinaryField(f.unit, pointName, &result);
    EXPECT_RC(ErrDeviceInvalid, result) << pointName;
    EXPECT_EQ(std::vector<uint8_t>(8, 0), std::vector<uint8_t>(area.begin() + 1, area.begin() + 9))
        << pointName;
  }
}

TEST(DeviceCodeTable, FortyRowsWithOneLetterDevicesInBlankThenStarForm) {
  EXPECT_EQ(40, lx36::kDeviceCodeRows);
  EXPECT_STREQ("SM", lx36::DeviceCodeTable[0].text);
  EXPECT_STREQ("ZR", lx36::DeviceCodeTable[39].text);
  for (const lx36::DeviceCodeRow& row : lx36::DeviceCodeTable) {
    if (row.text[1] != '*') continue;
    // Looking one row back stays inside the table because its first row, SM, has no star and is
    // skipped above.
    const lx36::DeviceCodeRow& blank = (&row)[-1];
    EXPECT_EQ(row.text[0], blank.text[0]);
    EXPECT_EQ(' ', blank.text[1]);
    EXPECT_EQ(row.code, blank.code);
    EXPECT_EQ(row.radix, blank.radix);
  }
  struct Case {
    const char* text;
    uint8_t code;
    uint8_t radix;
  } cases[] = {{"SD", 0xA9, 10}, {"B*", 0xA0, 16}, {"TN", 0xC2, 10}, {"CC", 0xC3, 10}, {"SW", 0xB5, 16},
               {"S ", 0x98, 10}, {"DY", 0xA3, 16}, {"Z*", 0xCC, 10}, {"F ", 0x93, 10}, {"V*", 0x94, 10}};
  for (const Case& c : cases) {
    const lx36::DeviceCodeRow* row = lx36::DeviceCodeFind(c.text);
    ASSERT_NE(nullptr, row) << c.text;
    EXPECT_EQ(c.code, row->code) << c.text;
    EXPECT_EQ(c.radix, row->radix) << c.text;
  }
  EXPECT_EQ(nullptr, lx36::DeviceCodeFind("ER"));
  // A lone S matches neither "S " nor "S*"; the lookup needs both characters.
  EXPECT_EQ(nullptr, lx36::DeviceCodeFind("S"));
}

TEST(DeviceKind, KindsReduceToAccessClasses) {
  FrameUnit f;
  // Kinds 1 to 3 are their own class and 4 reduces to 2. The larger kinds reduce by their value
  // too: 0x10400 gives 2 but 0x10500 gives 3.
  struct Case {
    const char* name;
    uint32_t kind;
    uint32_t accessClass;
  } cases[] = {{"K5M0", 0x10500, 3}, {"K4M0", 0x10400, 2}, {"D0.3", 0x20300, 1}, {"ZR0", 4, 2},
               {"M0", 1, 1},         {"D0", 2, 2},         {"T0", 3, 3}};
  for (const Case& c : cases) {
    // Code text, number and radix are the same for each case, so only the kind can change the
    // result.
    FixtureCpuOverrideName(c.name, "D*", 0, c.kind, 10);
    uint32_t accessClass = 99;
    EXPECT_RC(0, f.unit.DeviceKindGet(CString(c.name), &accessClass)) << c.name;
    EXPECT_EQ(c.accessClass, accessClass) << c.name;
  }
  FixtureCpuFailName("QQ1", 0x01807777);
  uint32_t accessClass = 99;
  EXPECT_RC(0x01807777, f.unit.DeviceKindGet(CString("QQ1"), &accessClass));
  // A failed conversion passes the module's code on and leaves the caller's value as it was.
  EXPECT_EQ(99u, accessClass);
}

TEST(DeviceNameConvert, ReportsWhatTheCpuSupportModuleReports) {
  FrameUnit f;
  FixtureCpuOverrideName("W1F", "W*", 0x1F, 2, 16);
  CString code;
  int32_t number = 0;
  uint32_t kind = 0;
  uint32_t radix = 0;
  EXPECT_RC(0, f.unit.DeviceNameConvert(CString("W1F"), &code, &number, &kind, &radix));
  EXPECT_STREQ("W*", code.c_str());
  EXPECT_EQ(0x1F, number);
  EXPECT_EQ(2u, kind);
  EXPECT_EQ(16u, radix);
  // With an empty CPU record there is no module to ask, although the port record is complete.
  CpuModule empty{};
  lx36::EtherUnitVora orphan(&empty, 0, &f.portRecord);
  EXPECT_RC(ErrModuleMissing, orphan.DeviceNameConvert(CString("W1F"), &code, &number, &kind, &radix));
}

}  // namespace
}  // namespace lx36test
