// lx36ctl read-tags, poll and plan end to end against a simulator served here, in both codings:
// values set in its memory come back typed, a failing tag says why, the CSV and JSON lines
// carry a millisecond timestamp per cycle, and bad tags are usage errors naming tag and rule.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "ctl_runner.h"
#include "ctl_test_support.h"

namespace lx36test {
namespace {

class CtlTagsTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    sim = std::make_unique<HostedSimulator>(
        std::string(GetParam()) == "--ascii" ? lx36sim::Coding::kAscii : lx36sim::Coding::kBinary, false);
    ASSERT_TRUE(sim->started()) << sim->error();
    lx36sim::Model& model = sim->controller().model();
    model.SetWords("D*", 100, {0xFFFE, 0xFFFF});  // -2 as int32
    model.SetWords("D*", 200, {0x0000, 0x3FC0});  // 1.5 as float32
    model.SetWords("D*", 300, {'O' | 'K' << 8});
    model.SetBit("M*", 3, true);
  }
  CtlResult Run(std::vector<std::string> args) { return RunCtl(sim->Args(GetParam(), std::move(args))); }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::unique_ptr<HostedSimulator> sim;
};

TEST_P(CtlTagsTest, ReadTagsGivesEachTagItsTypedValueOrItsError) {
  const std::string file = ::testing::TempDir() + "/ctl_tags_" + (GetParam() + 2) + ".txt";
  std::ofstream(file) << "# tank\nD100:int32\n\nD200:float32  # level\n";
  CtlResult r = Run({"--json", "read-tags", file, "D300:text[2]", "M3", "D32000"});
  LX36_SKIP_IF_NOT_BUILT(r);
  EXPECT_EQ(kExitControllerRefused, r.exitCode) << r.err;
  EXPECT_TRUE(
      r.Has("{\"tag\":\"D100:int32\",\"value\":-2,\"status\":null},"
            "{\"tag\":\"D200:float32\",\"value\":1.5,\"status\":null},"
            "{\"tag\":\"D300:text[2]\",\"value\":\"OK\",\"status\":null},"
            "{\"tag\":\"M3\",\"value\":true,\"status\":null},"
            "{\"tag\":\"D32000\",\"value\":null,\"status\":\"EndDeviceFault\"}"))
      << r.out;
  r = Run({"read-tags", "D100:int32", "M3"});
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_EQ((std::vector<std::string>{"D100:int32               -2", "M3                       1"}),
            Lines(r.out));
  std::remove(file.c_str());
}

TEST_P(CtlTagsTest, PollWritesALinePerCycleWithAMillisecondTime) {
  CtlResult r =
      Run({"poll", "D100:int32", "D200:float32[2]", "M3", "--every", "20", "--cycles", "3", "--csv"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(4u, lines.size()) << r.out;
  EXPECT_EQ("time,D100:int32,D200:float32[2][0],D200:float32[2][1],M3", lines[0]);
  const std::regex row(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3},-2,1.5,0,1)");
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(std::regex_match(lines[i], row)) << lines[i];

  r = Run({"poll", "D100:int32", "D32000", "--every", "10", "--cycles", "2", "--json"});
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  lines = Lines(r.out);
  ASSERT_EQ(2u, lines.size()) << r.out;
  const std::regex json(
      R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}","values":\{"D100:int32":-2,"D32000":null\},)"
      R"("status":\{"D100:int32":null,"D32000":"EndDeviceFault"\}\})");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, json)) << line;
}

TEST_P(CtlTagsTest, PlanShowsTheFramesAndTheTagsEachServes) {
  CtlResult r = Run({"plan", "D0:int16[300]", "D400", "M3", "W10:int32"});
  LX36_SKIP_IF_NOT_BUILT(r);
  ASSERT_EQ(kExitOk, r.exitCode) << r.err;
  EXPECT_EQ(
      "frame 1: batch read D0, 401 words: D0:int16[300] D400\n"
      "frame 2: random read, 3 points: W10:int32 M3\n"
      "2 frames per cycle\n",
      r.out);
}

TEST_P(CtlTagsTest, BadTagsAndOptionsAreUsageErrorsNamingTheRule) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"read-tags", "D100:int33"}, R"(tag "D100:int33": unknown type "int33")"},
      {{"read-tags"}, "needs a tag file or at least one tag"},
      {{"plan", "D1:float32[0]"}, R"(tag "D1:float32[0]": the count "0")"},
      {{"poll", "D1"}, "needs --every MS"},
      {{"poll", "D1", "--every", "0"}, "--every needs milliseconds from 1"},
      {{"poll", "D1", "--every"}, "--every"},
      {{"poll", "D1", "--every", "5", "--cycles", "-1"},
       "--cycles needs a count (0: until interrupted), not '-1'"},
      {{"monitor", "D1", "--repeat", "x"}, "--repeat needs a count (0: until interrupted), not 'x'"},
      {{"monitor", "D1", "--interval", "86400001"}, "--interval needs milliseconds from 0 to 86400000"},
      {{"poll", "D1", "--every", "5", "--csv", "--json"}, "exclude each other"},
      {{"poll", "D1", "--every", "5", "--fast"}, "unknown option '--fast'"},
  };
  for (const Case& c : cases) {
    CtlResult r = Run(c.args);
    LX36_SKIP_IF_NOT_BUILT(r);
    EXPECT_EQ(kExitUsage, r.exitCode) << c.args[0];
    EXPECT_TRUE(r.ErrHas(c.message)) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Codings, CtlTagsTest, ::testing::Values("--ascii", "--binary"));

}  // namespace
}  // namespace lx36test
