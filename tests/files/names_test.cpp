// File names, type codes and drive keywords from the inside: the name slots have no export.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fixtures/fixture_api.h"
#include "fixtures/result_name.h"
#include "unit/ether_unit_telk.h"

namespace lx36test {
namespace {

// A unit object needs module records, not modules, for what these slots do.
struct TelkObject {
  // Both records come ahead of the unit because its constructor takes their addresses, and members
  // are initialised in declaration order.
  PortModule portRecord{};
  CpuModule cpuRecord{};
  lx36::EtherUnitTelk unit{&cpuRecord, 0, &portRecord};
};

// A null field marks a refusal: the test then expects the fill it wrote before the call.
struct FormatCase {
  const char* name;
  const char* extension;  // null: taken from the name
  uint32_t result;
  const char* field;  // the 12 bytes on success
};

// The extension given wins over the name's own; with none, the name's is used. Byte 11 is always
// a blank.
const FormatCase kFormatCases[] = {
    {"main.tpg", nullptr, 0, "MAIN    TPG "},
    {"MAIN.XYZ", "TPG", 0, "MAIN    TPG "},
    {"ABC.", nullptr, 0, "ABC         "},
    {"abcdefgh", nullptr, 0, "ABCDEFGH    "},
    {"A.B.C", nullptr, 0, "A       B.C "},  // a '.' in the extension is passed through
    {"x", "", 0, "X           "},
    {"abcdefghi", nullptr, ErrFileNameInvalid, nullptr},
    {".tpg", nullptr, ErrFileNameInvalid, nullptr},
    {"", "TPG", ErrFileNameInvalid, nullptr},
    {"main.abcd", nullptr, ErrFileNameInvalid, nullptr},
    {"main", "ABCD", ErrFileNameInvalid, nullptr},
    {nullptr, nullptr, ErrFileNameInvalid, nullptr},
};

TEST(FileNameFormat, FieldOrRefusalWithTheFieldUntouched) {
  TelkObject t;
  for (const FormatCase& c : kFormatCases) {
    // Filled anew for each case, so that a refused call that wrote even one byte shows. The 13th
    // byte only ends the literal: the comparison takes 12 and does not say whether the call writes
    // a terminator.
    char field[13] = "############";
    SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
    EXPECT_RC(c.result, t.unit.FileNameFormat(c.name, c.extension, field));
    EXPECT_EQ(c.field != nullptr ? c.field : "############", std::string(field, 12));
  }
}

// Codes 1 to 3 and 5 to 9 replace the name's extension, and code 10 returns the name unchanged.
// The name part keeps its case: "lower" with code 3 gives "lower.TCD".
TEST(FileTypeNameMake, ExtensionByCodeOrTheNameAsGiven) {
  TelkObject t;
  const struct {
    uint16_t code;
    const char* made;
  } cases[] = {{1, "MAIN.TPG"}, {2, "MAIN.TPA"}, {3, "MAIN.TCD"}, {5, "MAIN.TDI"}, {6, "MAIN.TTS"},
               {7, "MAIN.TTL"}, {8, "MAIN.TTP"}, {9, "MAIN.TFD"}, {10, "MAIN.XYZ"}};
  for (const auto& c : cases) {
    CString result("old");
    EXPECT_RC(0, t.unit.FileTypeNameMake("MAIN.XYZ", c.code, &result));
    EXPECT_STREQ(c.made, result.c_str());
  }
  CString result("lower");
  EXPECT_RC(0, t.unit.FileTypeNameMake("lower", 3, &result));
  EXPECT_STREQ("lower.TCD", result.c_str());
  // 0 and 11 lie just outside the accepted codes, 4 is the gap among them and 0xFFFF is the
  // largest a uint16_t holds.
  for (uint16_t code : {0, 4, 11, 0xFFFF}) {
    CString kept("kept");
    EXPECT_RC(ErrFileTypeInvalid, t.unit.FileTypeNameMake("MAIN", code, &kept));
    EXPECT_STREQ("kept", kept.c_str());
  }
}

// The old extension is cut off. Unlike FileNameFormat, this neither raises the case nor limits the
// extension to three characters, so the caller's buffer must have room for all of it.
TEST(FileNameJoin, NamePartDotAndTheWholeExtension) {
  TelkObject t;
  char result[32];
  std::memset(result, '#', sizeof result);
  EXPECT_RC(0, t.unit.FileNameJoin("MAIN.OLD", "TPG", result));
  EXPECT_STREQ("MAIN.TPG", result);
  EXPECT_RC(0, t.unit.FileNameJoin("main", "longer", result));
  EXPECT_STREQ("main.longer", result);
}

// Both fields are read by explicit length, six digits and a two-character use mark, so neither
// needs a terminator.
std::string Keyword(const lx36::EtherUnitTelk& unit, int drive) {
  return std::string(unit.driveKeyword[drive], 6) + "/" + std::string(unit.driveKeywordUse[drive], 2);
}

TEST(KeywordSetting, SetsLeftAlignedDigitsAndClears) {
  TelkObject t;
  t.unit.StatusInitialize(0);
  EXPECT_RC(0, t.unit.KeywordSetting(4, 2, "123456"));
  EXPECT_EQ("123456/01", Keyword(t.unit, 2));
  EXPECT_EQ(100, t.unit.progressPercent);
  EXPECT_RC(0, t.unit.KeywordSetting(4, 4, "12"));
  EXPECT_EQ("120000/01", Keyword(t.unit, 4));
  // Mode 0 clears drive 2 without looking at the keyword, which mode 4 would refuse; drive 4 keeps
  // its own.
  EXPECT_RC(0, t.unit.KeywordSetting(0, 2, "not examined"));
  EXPECT_EQ("000000/00", Keyword(t.unit, 2));
  EXPECT_EQ("120000/01", Keyword(t.unit, 4));
  EXPECT_EQ("000000/00", Keyword(t.unit, 0));
}

// Mode is checked before drive: mode 1 with drive 9 gives the mode error. The drive is checked for
// a clear too (mode 0, drive -1). A keyword needs one to six digits and nothing else.
TEST(KeywordSetting, RefusalsInOrderChangeNothing) {
  TelkObject t;
  ASSERT_RC(0, t.unit.KeywordSetting(4, 1, "654321"));
  // A successful setting moves progress to 100, so the reset has to follow it; otherwise the last
  // check could not show that refusals leave progress alone.
  t.unit.StatusInitialize(0);
  const struct {
    int32_t mode;
    int32_t drive;
    const char* keyword;
    uint32_t result;
  } cases[] = {
      {1, 9, "1", ErrModeInvalid},          {2, 1, "1", ErrModeInvalid},
      {3, 1, "1", ErrModeInvalid},          {5, -1, "1", ErrModeInvalid},
      {4, 5, "1", ErrDriveInvalid},         {0, -1, "1", ErrDriveInvalid},
      {4, 1, "1234567", ErrKeywordInvalid}, {4, 1, "", ErrKeywordInvalid},
      {4, 1, nullptr, ErrKeywordInvalid},   {4, 1, "12a4", ErrKeywordInvalid},
      {4, 1, " 1", ErrKeywordInvalid},
  };
  for (const auto& c : cases) {
    EXPECT_RC(c.result, t.unit.KeywordSetting(c.mode, c.drive, c.keyword));
    EXPECT_EQ("654321/01", Keyword(t.unit, 1));
  }
  EXPECT_EQ(0, t.unit.progressPercent);
}

}  // namespace
}  // namespace lx36test
