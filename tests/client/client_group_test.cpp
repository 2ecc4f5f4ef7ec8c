// Tag groups through the client against the simulator, in both codings: values written through
// the model or the typed calls come back typed, each tag with its own status; the frames on the
// wire are counted by the client's trace and match the group's plan.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "client_fixture.h"
#include "lx36ether/lx36ether.h"

namespace clienttest {
namespace {

// Frames sent by one connection, counted by its trace.
struct FrameCounter {
  // The trace calls this with the FrameCounter as its context. Direction 0 is a sent frame, and
  // received ones are not counted.
  static void LX36CLIENT_CALL Count(void* context, int32_t direction, const uint8_t*, int32_t) {
    if (direction == 0) ++static_cast<FrameCounter*>(context)->sent;
  }
  // Every frame the connection sends is counted, so a test sets this to 0 just before the call it
  // measures.
  int sent = 0;
};

// Two connections reach the same simulator: the inherited client seeds values, and counted carries
// the group and the trace. Writes through client therefore never show up in frames.
class GroupTest : public ClientTest {
 protected:
  void SetUp() override {
    // The base class comes first because the options below need the address of its simulator.
    ClientTest::SetUp();
    Lx36Options options;
    Lx36OptionsInit(&options);
    ASSERT_CLIENT_OK(Lx36OptionsParse(&options, sim->Url().c_str(), host, sizeof(host)));
    options.traceFn = &FrameCounter::Count;
    options.traceContext = &frames;
    ASSERT_CLIENT_OK(Lx36OpenWith(&options, &counted));
  }
  void TearDown() override {
    // The group goes before the connection it was created on, and the base class comes last
    // because the simulator belongs to it.
    Lx36GroupDestroy(group);
    Lx36Close(counted);
    ClientTest::TearDown();
  }
  // A group on the counted connection with these tags, in their order.
  void Make(const std::vector<std::string>& tags, int32_t flags = 0) {
    // The group is kept in the member so that TearDown destroys it. A test that calls Make twice
    // must destroy the first group itself.
    ASSERT_CLIENT_OK(Lx36GroupCreate(counted, flags, &group));
    for (const std::string& tag : tags) {
      uint32_t rc = Lx36GroupAdd(group, tag.c_str(), nullptr);
      ASSERT_EQ(0u, rc) << tag << ": " << Lx36GroupMessage(group);
    }
  }
  // Reads a tag into a buffer of 1024 values and cuts it to the count returned, so a comparison
  // also checks the number of elements.
  std::vector<double> Numbers(int32_t index) {
    std::vector<double> values(1024);
    int32_t count = 0;
    EXPECT_CLIENT_RC(0, Lx36GroupGetNumbers(group, index, values.data(), 1024, &count));
    values.resize(static_cast<size_t>(count));
    return values;
  }
  // Asks for the length first and then for the text. The string is one longer for the terminator,
  // which the final resize removes.
  std::string Plan() {
    size_t length = 0;
    EXPECT_CLIENT_RC(0, Lx36GroupPlan(group, nullptr, 0, &length));
    std::string text(length + 1, '\0');
    EXPECT_CLIENT_RC(0, Lx36GroupPlan(group, text.data(), text.size(), &length));
    text.resize(length);
    return text;
  }
  int32_t PlannedFrames() {
    int32_t n = 0;
    EXPECT_CLIENT_RC(0, Lx36GroupFrames(group, &n));
    return n;
  }

  char host[64] = {};
  FrameCounter frames;
  Lx36Client* counted = nullptr;
  Lx36Group* group = nullptr;
};

TEST_P(GroupTest, EveryTypeReadsBackWhatOtherCallsWrote) {
  const int32_t i32[] = {-123456789};
  const float f32[] = {1.5F, -2.25F};
  const uint32_t u32[] = {0xDEADBEEF};
  ASSERT_CLIENT_OK(Lx36WriteInt32(client, "D100", 1, i32));
  ASSERT_CLIENT_OK(Lx36WriteFloat(client, "D102", 2, f32));
  ASSERT_CLIENT_OK(Lx36WriteText(client, "D110", 3, "pump1"));
  ASSERT_CLIENT_OK(Lx36WriteUInt32(client, "W1F", 1, u32));
  // D120 is read by two tags: without a type it gives 65534, and as int16 it gives -2.
  model().SetWord("D*", 120, 0xFFFE);
  // 0x0008 has only bit 3 set, the one that D130.3 names.
  model().SetWord("D*", 130, 0x0008);
  // 2.5 as a float64, low word first.
  model().SetWords("D*", 200, {0, 0, 0, 0x4004});
  // The tag R10 reads what the model keeps under ZR at 10.
  model().SetWord("ZR", 10, 777);
  model().SetBit("M*", 5, true);
  // X1F:bit[3] covers X1F, X20 and X21, so it must give 0, 1, 0 across the hexadecimal digit
  // boundary.
  model().SetBit("X*", 0x20, true);
  // One word fills the sixteen points from M32, and M32:uint16 reads them back as one number.
  model().SetWords("M*", 32, {0xA5A5});
  Make({"D100:int32", "D102:float32[2]", "D110:text[3]", "W1F:uint32", "D120", "D120:int16", "D130.3",
        "D200:float64", "R10", "M5", "X1F:bit[3]", "M32:uint16"});
  ASSERT_CLIENT_OK(Lx36GroupRead(group));
  EXPECT_EQ(std::vector<double>{-123456789}, Numbers(0));
  EXPECT_EQ((std::vector<double>{1.5, -2.25}), Numbers(1));
  char text[7] = {};
  ASSERT_CLIENT_OK(Lx36GroupGetText(group, 2, text, sizeof(text)));
  EXPECT_STREQ("pump1", text);
  EXPECT_CLIENT_RC(ClientRoomTooSmall, Lx36GroupGetText(group, 2, text, 6));
  // A double holds every 32-bit integer exactly, so comparing for equality is sound.
  EXPECT_EQ(std::vector<double>{0xDEADBEEF}, Numbers(3));
  EXPECT_EQ(std::vector<double>{0xFFFE}, Numbers(4));
  EXPECT_EQ(std::vector<double>{-2}, Numbers(5));
  EXPECT_EQ(std::vector<double>{1}, Numbers(6));
  EXPECT_EQ(std::vector<double>{2.5}, Numbers(7));
  EXPECT_EQ(std::vector<double>{777}, Numbers(8));
  EXPECT_EQ(std::vector<double>{1}, Numbers(9));
  EXPECT_EQ((std::vector<double>{0, 1, 0}), Numbers(10));
  EXPECT_EQ(std::vector<double>{0xA5A5}, Numbers(11));
  for (int32_t i = 0; i < Lx36GroupCount(group); ++i) EXPECT_CLIENT_RC(0, Lx36GroupStatus(group, i));

  Lx36TagInfo info{};
  ASSERT_CLIENT_OK(Lx36GroupTagInfo(group, 1, &info));
  EXPECT_STREQ("D102:float32[2]", info.text);
  EXPECT_EQ(LX36_TAG_FLOAT32, info.type);
  EXPECT_EQ(2, info.elements);
  EXPECT_EQ(1, info.isArray);
  // Two float32 elements take two words each.
  EXPECT_EQ(4, info.words);
}

TEST_P(GroupTest, AReadSendsThePlannedFramesEveryCycle) {
  // Scattered tags fit one random read of 255 points; a run of more points than that is one
  // batch, merged across the gap from D250 to D259.
  Make({"D5000", "D0:int16[250]", "D9000:int32", "M1", "D260:float32[10]", "M7", "M40"});
  const std::string plan = Plan();
  // The batch is 250 words of the array, 10 of the gap and 20 for ten floats, 280 in all. The plan
  // puts the batch first although D5000 was added first, while tag indexes keep the order of
  // adding.
  EXPECT_EQ(
      "frame 1: batch read D0, 280 words: D0:int16[250] D260:float32[10]\n"
      "frame 2: random read, 5 points: D5000 D9000:int32 M1 M7 M40\n"
      "2 frames per cycle\n",
      plan);
  EXPECT_EQ(2, PlannedFrames());
  model().SetBit("M*", 40, true);
  // D9001 is the high word of D9000:int32, so 1 there reads as 65536.
  model().SetWord("D*", 9001, 1);
  // D249 is the last element of the 250, and 0xFFFF as an int16 is -1.
  model().SetWord("D*", 249, 0xFFFF);
  for (int cycle = 0; cycle < 3; ++cycle) {
    // The counter is cleared every cycle, so a frame that was sent only in the first one would be
    // noticed.
    frames.sent = 0;
    ASSERT_CLIENT_OK(Lx36GroupRead(group));
    EXPECT_EQ(2, frames.sent) << "cycle " << cycle;
  }
  EXPECT_EQ(-1, Numbers(1)[249]);
  EXPECT_EQ(std::vector<double>{65536}, Numbers(2));
  EXPECT_EQ(std::vector<double>{0}, Numbers(5));
  EXPECT_EQ(std::vector<double>{1}, Numbers(6));
}

TEST_P(GroupTest, BadTagsAreRefusedNamingTheTagAndTheRule) {
  ASSERT_CLIENT_OK(Lx36GroupCreate(counted, 0, &group));
  struct Case {
    const char* tag;
    const char* rule;
  } cases[] = {
      {"D100:int33", "unknown type \"int33\""},
      {"D100:int16[0]", "the count \"0\" is not a whole number"},
      {"D100:int16[-2]", "the count \"-2\""},
      {"D100:float32[4", "in brackets"},
      {"D100:text", "text needs its length"},
      {"Q5", "the CPU-support module refuses the device \"Q5\""},
      {"D100:bit", "D100.0 to D100.F"},
      {"D100.3:int16", "a single bit"},
      {"K4M0", "digit-specified"},
      {":int16", "no device name"},
      {"D 1", "letters, digits"},
  };
  for (const Case& c : cases) {
    // All cases use the same group, so each refusal must replace the message of the one before.
    EXPECT_CLIENT_RC(ClientTagInvalid, Lx36GroupAdd(group, c.tag, nullptr));
    const std::string message = Lx36GroupMessage(group);
    EXPECT_NE(std::string::npos, message.find(std::string("tag \"") + c.tag + "\"")) << message;
    EXPECT_NE(std::string::npos, message.find(c.rule)) << message;
  }
  EXPECT_EQ(0, Lx36GroupCount(group));

  // The coding is part of the file name, so the two runs of this test do not write over each
  // other's file.
  const std::string path = ::testing::TempDir() + "/group_tags_" + CodingName({GetParam(), 0}) + ".txt";
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before the group opens it.
  std::ofstream(path) << "# line\n\nD100:int32   # speed\n  M0\nD5:int99\n";
  EXPECT_CLIENT_RC(ClientTagInvalid, Lx36GroupAddFile(group, path.c_str()));
  EXPECT_NE(std::string::npos, std::string(Lx36GroupMessage(group)).find(path + ":5: tag \"D5:int99\""));
  // The two good tags above the bad line are not kept: a file is added as a whole or not at all.
  EXPECT_EQ(0, Lx36GroupCount(group));
  std::ofstream(path) << "# line\n\nD100:int32   # speed\n  M0\n";
  ASSERT_CLIENT_OK(Lx36GroupAddFile(group, path.c_str()));
  Lx36TagInfo info{};
  ASSERT_CLIENT_OK(Lx36GroupTagInfo(group, 0, &info));
  // The comment after the tag and the blanks before it are not part of the stored text.
  EXPECT_STREQ("D100:int32", info.text);
  ASSERT_CLIENT_OK(Lx36GroupTagInfo(group, 1, &info));
  EXPECT_STREQ("M0", info.text);
  // M is a bit device, so a tag without a type becomes a bit.
  EXPECT_EQ(LX36_TAG_BIT, info.type);
  EXPECT_CLIENT_RC(ClientTagInvalid, Lx36GroupAddFile(group, (path + ".missing").c_str()));
  // The tag is in the group but has had no read, and its status says so.
  EXPECT_CLIENT_RC(ClientTagNotRead, Lx36GroupStatus(group, 0));
  std::remove(path.c_str());
}

TEST_P(GroupTest, AWriteSendsOnlyTheTagsGiven) {
  // Known values in D300 to D305 show whether a write touches a neighbour: 44 in D303 and 66 in
  // D305 must survive.
  model().SetWords("D*", 300, {11, 22, 33, 44, 55, 66});
  Make({"D300", "D301:int32", "D303", "D304:int16", "M10", "X3:bit[2]", "D310.F", "D320:text[2]", "D305"});
  const double d300[] = {1000};
  const double d301[] = {-70000};
  const double d304[] = {-5};
  const double m10[] = {1};
  const double x3[] = {1, 1};
  const double bit[] = {1};
  ASSERT_CLIENT_OK(Lx36GroupSetNumbers(group, 0, d300, 1));
  ASSERT_CLIENT_OK(Lx36GroupSetNumbers(group, 1, d301, 1));
  ASSERT_CLIENT_OK(Lx36GroupSetNumbers(group, 3, d304, 1));
  ASSERT_CLIENT_OK(Lx36GroupSetNumbers(group, 4, m10, 1));
  ASSERT_CLIENT_OK(Lx36GroupSetNumbers(group, 5, x3, 2));
  ASSERT_CLIENT_OK(Lx36GroupSetNumbers(group, 6, bit, 1));
  ASSERT_CLIENT_OK(Lx36GroupSetText(group, 7, "ok"));
  // These are tag indexes in the order of Make. Index 2 is D303 and index 8 is D305, and both are
  // left out.
  const int32_t some[] = {0, 1, 3, 4, 5, 6, 7};
  ASSERT_CLIENT_OK(Lx36GroupWrite(group, some, 7));
  // The unsigned form of -70000 is 0xFFFEEE90, so D301 gets 0xEE90 and D302 gets 0xFFFE. The -5 in
  // D304 is 0xFFFB.
  const auto minus70000 = static_cast<uint32_t>(-70000);
  EXPECT_EQ((std::vector<uint16_t>{1000, static_cast<uint16_t>(minus70000 & 0xFFFF),
                                   static_cast<uint16_t>(minus70000 >> 16), 44, 0xFFFB, 66}),
            model().Words("D*", 300, 6));
  EXPECT_TRUE(model().Bit("M*", 10));
  EXPECT_TRUE(model().Bit("X*", 3));
  EXPECT_TRUE(model().Bit("X*", 4));
  // Bit F is the highest of the word, so setting it alone in D310 gives 0x8000.
  EXPECT_EQ(0x8000, model().Word("D*", 310));
  // The shift binds before the or: 'o' is the low byte and 'k' the high one, 0x6B6F. The second
  // word of the text is zero.
  EXPECT_EQ((std::vector<uint16_t>{'o' | 'k' << 8, 0}), model().Words("D*", 320, 2));
  EXPECT_CLIENT_RC(0, Lx36GroupStatus(group, 1));
  // D303 was not given: it is neither written nor read.
  EXPECT_CLIENT_RC(ClientTagNotRead, Lx36GroupStatus(group, 2));

  // Values that do not fit their type are refused when staged; nothing is sent.
  struct Bad {
    int32_t index;
    double value;
  } bad[] = {{0, 65536}, {0, -1}, {0, 1.5}, {3, 40000}, {4, 2}, {1, 2147483648.0}};
  for (const Bad& b : bad)
    EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36GroupSetNumbers(group, b.index, &b.value, 1));
  // X3:bit[2] has two elements, so a single value is the wrong count.
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36GroupSetNumbers(group, 5, x3, 1));
  // Two words hold four characters, and "toolong" has seven.
  EXPECT_CLIENT_RC(ClientTextTooLong, Lx36GroupSetText(group, 7, "toolong"));
  const int32_t unstaged[] = {2};
  frames.sent = 0;
  EXPECT_CLIENT_RC(ClientArgumentInvalid, Lx36GroupWrite(group, unstaged, 1));
  EXPECT_NE(std::string::npos, std::string(Lx36GroupMessage(group)).find("\"D303\": has no value to write"));
  // The missing value is found before anything goes out, so not even a part of the write is sent.
  EXPECT_EQ(0, frames.sent);
}

TEST_P(GroupTest, ATagTheControllerRefusesFailsAloneAndKeepsTheOthers) {
  model().SetWord("D*", 31999, 9);
  model().SetWord("D*", 32002, 8);
  // D32000, which the simulator refuses, stands between devices that answer, so a failure that
  // spread to its neighbours would show.
  Make({"D31999", "D32000", "D32002", "D100"});
  // The return value says only that some tag failed, and the status of each tag tells which one
  // and why.
  EXPECT_CLIENT_RC(ClientTagFailed, Lx36GroupRead(group));
  EXPECT_CLIENT_RC(0, Lx36GroupStatus(group, 0));
  EXPECT_CLIENT_RC(0x01060000u + lx36sim::kEndDeviceFault, Lx36GroupStatus(group, 1));
  EXPECT_CLIENT_RC(0, Lx36GroupStatus(group, 2));
  EXPECT_EQ(std::vector<double>{9}, Numbers(0));
  EXPECT_EQ(std::vector<double>{8}, Numbers(2));
  double value = 0;
  // Asking for the value of a failed tag returns the controller's own code for that tag.
  EXPECT_CLIENT_RC(0x01060000u + lx36sim::kEndDeviceFault, Lx36GroupGetNumbers(group, 1, &value, 1, nullptr));
}

TEST_P(GroupTest, AMonitorIsUsedOnlyWhenAllowedAndRegisteredOnce) {
  const std::vector<std::string> tags{"D10", "D5000", "W100:int32", "M3", "X40"};
  Make(tags);
  // Without the flag the plan must not mention a monitor.
  EXPECT_EQ(std::string::npos, Plan().find("monitor")) << Plan();
  Lx36GroupDestroy(group);
  // The member is cleared so that TearDown does not destroy the old group again if the second Make
  // stops early.
  group = nullptr;
  Make(tags, LX36_GROUP_MONITOR);
  // Four tags take one entry each and W100:int32 takes two, which makes 6.
  EXPECT_NE(std::string::npos, Plan().find("frame 1: monitor read, 6 entries registered once:")) << Plan();
  // W101 is the high word of W100:int32, so 2 there reads as 2 * 65536 = 131072.
  model().SetWord("W*", 0x101, 2);
  frames.sent = 0;
  ASSERT_CLIENT_OK(Lx36GroupRead(group));
  EXPECT_EQ(2, frames.sent);  // the registration, then the read
  EXPECT_EQ(std::vector<double>{131072}, Numbers(2));
  model().SetBit("X*", 0x40, true);
  frames.sent = 0;
  ASSERT_CLIENT_OK(Lx36GroupRead(group));
  // The registration still stands, so a cycle costs only the read.
  EXPECT_EQ(1, frames.sent);
  EXPECT_EQ(std::vector<double>{1}, Numbers(4));
  // Another registration on the same connection: the group registers its own again.
  const char* other[] = {"D1"};
  // This goes through counted, the group's own connection, and replaces the registration the group
  // relies on. Without a new one the next read would return D1 in place of the group's tags.
  ASSERT_CLIENT_OK(Lx36MonitorRegister(counted, other, 1));
  frames.sent = 0;
  ASSERT_CLIENT_OK(Lx36GroupRead(group));
  EXPECT_EQ(2, frames.sent);
  // X40 is still on, so a correct value here shows that the group's own entries are registered
  // again.
  EXPECT_EQ(std::vector<double>{1}, Numbers(4));
}

INSTANTIATE_TEST_SUITE_P(Codings, GroupTest,
                         ::testing::Values(lx36sim::Coding::kAscii, lx36sim::Coding::kBinary), CodingName);

}  // namespace
}  // namespace clienttest
