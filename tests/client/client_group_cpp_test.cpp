// lx36::Group: typed handles read back what the typed calls wrote, stage and write values, and
// a type suffix that disagrees with the handle is refused, in both codings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client_fixture.h"
#include "lx36client/lx36client.hpp"

namespace clienttest {
namespace {

// The tests put values in the simulator with the typed calls of lx36::Connection, then add tags to
// an lx36::Group and keep the typed handles it returns. A group read fills all the handles at
// once, while set only stages a value until group.write sends the handles it is given. The second
// test checks that a tag which does not suit its handle's type throws when it is added and leaves
// the group as it was.
class GroupCpp : public ::testing::TestWithParam<lx36sim::Coding> {};

TEST_P(GroupCpp, TypedHandlesReadAndWrite) {
  SimulatedController sim(GetParam());
  lx36::Connection plc(sim.Url());
  plc.WriteOne<float>("D200", 2.5F);
  plc.Write<int32_t>("D300", {-1, 70000, 3, -4});
  plc.WriteText("D400", 4, "LINE2");
  plc.SetBit("M17", true);
  plc.WriteOne<int16_t>("D500", -300);

  lx36::Group group(plc);
  auto level = group.add<float>("D200");
  auto speeds = group.add<std::vector<int32_t>>("D300:int32[4]");
  auto name = group.add<std::string>("D400:text[4]");
  auto lamp = group.add<bool>("M17");
  auto offset = group.add<int16_t>("D500:int16");
  // Nothing has written D600, so after the first read this handle gives 0.0. Before that read its
  // value throws.
  auto total = group.add<double>("D600");
  EXPECT_THROW(total.value(), lx36::Error);  // not read yet
  EXPECT_EQ(6, group.size());
  ASSERT_TRUE(group.read());
  EXPECT_EQ(2.5F, level.value());
  EXPECT_EQ((std::vector<int32_t>{-1, 70000, 3, -4}), speeds.value());
  EXPECT_EQ("LINE2", name.value());
  EXPECT_TRUE(lamp.value());
  EXPECT_EQ(-300, offset.value());
  EXPECT_EQ(0.0, total.value());
  EXPECT_EQ("D300:int32[4]", speeds.text());
  // All six tags, bits and words alike, fit in one frame.
  EXPECT_EQ(1, group.frames()) << group.plan();

  level.set(-8.75F);
  total.set(1e100);
  lamp.set(false);
  // Only these three handles are written, so the array at D300 must read back unchanged below.
  ASSERT_TRUE(group.write(level, total, lamp));
  EXPECT_EQ(-8.75F, plc.ReadOne<float>("D200"));
  EXPECT_FALSE(plc.ReadBits("M17", 1)[0]);
  ASSERT_TRUE(group.read());
  EXPECT_EQ(1e100, total.value());
  EXPECT_EQ((std::vector<int32_t>{-1, 70000, 3, -4}), speeds.value());
  try {
    offset.set(int16_t{5});
    // The tag has four elements, so staging two values throws.
    speeds.set({1, 2});
    FAIL() << "a value of the wrong count was staged";
  } catch (const lx36::Error& e) {
    EXPECT_EQ(ClientArgumentInvalid, e.code());
  }
}

TEST_P(GroupCpp, ATypeThatDisagreesWithTheHandleIsRefused) {
  SimulatedController sim(GetParam());
  lx36::Connection plc(sim.Url());
  lx36::Group group(plc);
  struct Case {
    const char* what;
    // Each add is wrapped in a function so that it runs, and throws, inside the try block of the
    // loop and not while the table is built.
    std::function<void()> add;
  } cases[] = {
      {"float32 handle, int16 tag", [&] { group.add<float>("D200:int16"); }},
      {"array handle, no count", [&] { group.add<std::vector<float>>("D200"); }},
      {"scalar handle, array tag", [&] { group.add<float>("D200:float32[2]"); }},
      {"text handle, no length", [&] { group.add<std::string>("D200"); }},
      {"bad device", [&] { group.add<uint16_t>("Q1"); }},
  };
  for (const Case& c : cases) {
    try {
      c.add();
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const lx36::Error& e) {
      EXPECT_EQ(ClientTagInvalid, e.code()) << c.what;
      EXPECT_NE(std::string::npos, std::string(e.what()).find("tag \"")) << e.what();
    }
  }
  EXPECT_EQ(0, group.size());
  // The refused tags used up no index, so the first good tag gets 0.
  EXPECT_EQ(0, group.add("D1:uint32"));
}

INSTANTIATE_TEST_SUITE_P(Codings, GroupCpp,
                         ::testing::Values(lx36sim::Coding::kAscii, lx36sim::Coding::kBinary), CodingName);

}  // namespace
}  // namespace clienttest
