// Tags: the string form, values from words, the deadband, and the checks on values to write.
#include <gtest/gtest.h>

#include "tag.h"

namespace {

using lx36gate::Tag;
using lx36gate::TagType;
using nlohmann::json;

TEST(GateTag, TheStringFormNamesADeviceAndAType) {
  const struct {
    const char* text;
    const char* device;  // null: refused
    TagType type;
  } cases[] = {
      {"D100", "D100", TagType::kU16},   {"D100:i16", "D100", TagType::kI16},
      {"W1F:u32", "W1F", TagType::kU32}, {"ZR10:i32", "ZR10", TagType::kI32},
      {"D0:f32", "D0", TagType::kF32},   {"M10:bool", "M10", TagType::kBool},
      {"d100", nullptr, TagType::kU16},  {"D", nullptr, TagType::kU16},
      {"100", nullptr, TagType::kU16},   {"D100:float", nullptr, TagType::kU16},
      {"D1 0", nullptr, TagType::kU16},  {"D100/x", nullptr, TagType::kU16},
  };
  for (const auto& c : cases) {
    Tag tag;
    std::string error;
    EXPECT_EQ(c.device != nullptr, lx36gate::ParseTagString(c.text, &tag, &error)) << c.text;
    if (c.device != nullptr) {
      EXPECT_EQ(c.device, tag.device) << c.text;
      EXPECT_EQ(c.type, tag.type) << c.text;
    } else {
      EXPECT_NE(std::string::npos, error.find(c.text)) << "the error names the tag: " << error;
    }
  }
}

TEST(GateTag, ValuesFromWordsKeepTheLowWordFirst) {
  const uint16_t negative[2] = {0xFFFE, 0xFFFF};
  const uint16_t pi[2] = {0x0FDB, 0x4049};  // 3.14159274f
  const uint16_t nan[2] = {0x0000, 0x7FC0};
  EXPECT_EQ(json(65534), lx36gate::TagValue(TagType::kU16, negative));
  EXPECT_EQ(json(-2), lx36gate::TagValue(TagType::kI16, negative));
  EXPECT_EQ(json(-2), lx36gate::TagValue(TagType::kI32, negative));
  EXPECT_EQ(json(4294967294u), lx36gate::TagValue(TagType::kU32, negative));
  EXPECT_NEAR(3.14159, lx36gate::TagValue(TagType::kF32, pi).get<double>(), 1e-5);
  EXPECT_TRUE(lx36gate::TagValue(TagType::kF32, nan).is_null()) << "JSON has no NaN";
  EXPECT_EQ(json(true), lx36gate::TagValue(TagType::kBool, negative));
}

TEST(GateTag, OnlyAChangeBeyondTheDeadbandCounts) {
  Tag tag;
  tag.deadband = 5;
  EXPECT_TRUE(lx36gate::Changed(tag, nullptr, 3)) << "nothing published yet";
  EXPECT_FALSE(lx36gate::Changed(tag, 10, 15));
  EXPECT_TRUE(lx36gate::Changed(tag, 10, 16));
  EXPECT_TRUE(lx36gate::Changed(tag, 10, 4));
  EXPECT_TRUE(lx36gate::Changed(tag, 10, nullptr)) << "a value that became unreadable";
  tag.deadband = 0;
  EXPECT_TRUE(lx36gate::Changed(tag, 10, 11));
  EXPECT_FALSE(lx36gate::Changed(tag, 10, 10));
  EXPECT_TRUE(lx36gate::Changed(tag, false, true));
}

TEST(GateTag, AValueToWriteIsCheckedAgainstItsTypeAndRange) {
  const struct {
    TagType type;
    json value;
    bool ok;
    uint16_t low;
    uint16_t high;
  } cases[] = {
      {TagType::kU16, 65535, true, 0xFFFF, 0},   {TagType::kU16, 65536, false, 0, 0},
      {TagType::kU16, -1, false, 0, 0},          {TagType::kU16, 2.5, false, 0, 0},
      {TagType::kU16, 7.0, true, 7, 0},          {TagType::kU16, "7", false, 0, 0},
      {TagType::kI16, -32768, true, 0x8000, 0},  {TagType::kI16, 32768, false, 0, 0},
      {TagType::kI32, -2, true, 0xFFFE, 0xFFFF}, {TagType::kU32, 4294967296.0, false, 0, 0},
      {TagType::kF32, 1.5, true, 0, 0x3FC0},     {TagType::kF32, 1e39, false, 0, 0},
      {TagType::kBool, true, true, 1, 0},        {TagType::kBool, 1, true, 1, 0},
      {TagType::kBool, 2, false, 0, 0},          {TagType::kBool, nullptr, false, 0, 0},
  };
  for (const auto& c : cases) {
    Tag tag;
    tag.name = "t";
    tag.device = "D0";
    tag.type = c.type;
    uint16_t words[2] = {0, 0};
    std::string error;
    EXPECT_EQ(c.ok, lx36gate::WordsToWrite(tag, c.value, words, &error))
        << lx36gate::TagTypeName(c.type) << " " << c.value;
    if (c.ok) {
      EXPECT_EQ(c.low, words[0]) << c.value;
      EXPECT_EQ(c.high, words[1]) << c.value;
    } else {
      EXPECT_NE(std::string::npos, error.find("t (D0:")) << error;
      EXPECT_NE(std::string::npos, error.find(c.value.dump())) << error;
    }
  }
}

}  // namespace
