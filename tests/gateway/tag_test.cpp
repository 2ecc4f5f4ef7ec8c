// Tags: what the gateway takes of the tag string, values as JSON, the deadband, and the checks
// on values to write.
#include <gtest/gtest.h>

#include "tag.h"

namespace {

using lx36gate::Tag;
using lx36gate::TagType;
using nlohmann::json;

TEST(GateTag, TheGatewayTakesADeviceAndAtMostAScalarType) {
  for (const char* good : {"D100", "D100:int16", "W1F:uint32", "ZR10:int32", "D0:float32", "D0:float64",
                           "M10:bit", "D200.3", "M10"}) {
    std::string error;
    EXPECT_TRUE(lx36gate::CheckTagString(good, &error)) << good << ": " << error;
  }
  // Refused are lower-case devices, a missing device, stray characters, a type without its width,
  // and arrays or text even where the device itself is fine.
  for (const char* bad :
       {"d100", "", ":int16", "D1 0", "D100/x", "D100:float", "D200:float32[4]", "D0:text[4]"}) {
    std::string error;
    EXPECT_FALSE(lx36gate::CheckTagString(bad, &error)) << bad;
    // The message must quote the tag as given, so the empty string has to show up as tag "".
    EXPECT_NE(std::string::npos, error.find(std::string("tag \"") + bad + "\"")) << error;
  }
  TagType type{};
  // The same type number is accepted with a count of 1 and refused with 4, so the count alone can
  // rule a tag out.
  EXPECT_TRUE(lx36gate::TagTypeOf(5, 1, &type));
  EXPECT_EQ(TagType::kFloat32, type);
  EXPECT_FALSE(lx36gate::TagTypeOf(5, 4, &type)) << "an array";
  EXPECT_FALSE(lx36gate::TagTypeOf(7, 1, &type)) << "text";
}

TEST(GateTag, ValuesBecomeIntegersFloatsOrBools) {
  EXPECT_EQ("-2", lx36gate::TagValue(TagType::kInt16, -2).dump());
  // This value is above the signed 32-bit maximum and would come out as -2 if it passed through an
  // int32.
  EXPECT_EQ("4294967294", lx36gate::TagValue(TagType::kUInt32, 4294967294.0).dump());
  // Widened to double, this float is 3.1415927410125732; printing it that way would show digits
  // the controller never held.
  EXPECT_EQ("3.1415927", lx36gate::TagValue(TagType::kFloat32, static_cast<float>(3.14159265)).dump())
      << "a float32 as its own shortest decimal";
  EXPECT_EQ("0.1", lx36gate::TagValue(TagType::kFloat64, 0.1).dump());
  // Checks the value itself rather than its dump, since the JSON library prints a NaN number as
  // null too.
  EXPECT_TRUE(lx36gate::TagValue(TagType::kFloat32, std::nan("")).is_null()) << "JSON has no NaN";
  EXPECT_EQ("true", lx36gate::TagValue(TagType::kBit, 1).dump());
}

TEST(GateTag, OnlyAChangeBeyondTheDeadbandCounts) {
  Tag tag;
  tag.deadband = 5;
  EXPECT_TRUE(lx36gate::Changed(tag, nullptr, 3)) << "nothing published yet";
  // The limit itself does not count: 15 differs from 10 by exactly 5, while 16 and 4 both differ
  // by 6, one in each direction.
  EXPECT_FALSE(lx36gate::Changed(tag, 10, 15));
  EXPECT_TRUE(lx36gate::Changed(tag, 10, 16));
  EXPECT_TRUE(lx36gate::Changed(tag, 10, 4));
  EXPECT_TRUE(lx36gate::Changed(tag, 10, nullptr)) << "a value that became unreadable";
  // Without a deadband every difference counts, but an equal value still does not.
  tag.deadband = 0;
  EXPECT_TRUE(lx36gate::Changed(tag, 10, 11));
  EXPECT_FALSE(lx36gate::Changed(tag, 10, 10));
  EXPECT_TRUE(lx36gate::Changed(tag, false, true));
}

// The cases sit on the edges: 65535 fits a uint16 and 65536 does not, 7.0 passes as a whole number
// while 2.5 fails, and 1e39 is too large for a float32 but fits a float64. A bit takes true or 1,
// yet a uint16 refuses true.
TEST(GateTag, AValueToWriteIsCheckedAgainstItsTypeAndRange) {
  const struct {
    json value;
    double number;  // what the group is given when ok
    TagType type;
    bool ok;
  } cases[] = {
      {65535, 65535, TagType::kUInt16, true},
      {65536, 0, TagType::kUInt16, false},
      {-1, 0, TagType::kUInt16, false},
      {2.5, 0, TagType::kUInt16, false},
      {7.0, 7, TagType::kUInt16, true},
      {"7", 0, TagType::kUInt16, false},
      {true, 0, TagType::kUInt16, false},
      {-32768, -32768, TagType::kInt16, true},
      {32768, 0, TagType::kInt16, false},
      {-2, -2, TagType::kInt32, true},
      {4294967296.0, 0, TagType::kUInt32, false},
      {1.5, 1.5, TagType::kFloat32, true},
      {1e39, 0, TagType::kFloat32, false},
      {1e39, 1e39, TagType::kFloat64, true},
      {true, 1, TagType::kBit, true},
      {1, 1, TagType::kBit, true},
      {2, 0, TagType::kBit, false},
      {nullptr, 0, TagType::kBit, false},
  };
  for (const auto& c : cases) {
    Tag tag;
    tag.name = "t";
    tag.text = "D0";
    // No case expects -99, so an accepted value that was never stored fails the comparison below.
    double number = -99;
    std::string error;
    EXPECT_EQ(c.ok, lx36gate::NumberToWrite(tag, c.type, c.value, &number, &error))
        << lx36gate::TagTypeName(c.type) << " " << c.value;
    if (c.ok) {
      EXPECT_EQ(c.number, number) << c.value;
    } else {
      // A refusal must name the tag, its type and its device together.
      EXPECT_NE(std::string::npos, error.find(std::string("t (") + lx36gate::TagTypeName(c.type) + " at D0)"))
          << error;
      // The offending value appears as JSON, so the text "7" keeps its quotes and can be told from
      // the number 7.
      EXPECT_NE(std::string::npos, error.find(c.value.dump())) << error;
    }
  }
}

}  // namespace
