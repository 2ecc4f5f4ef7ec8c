// The planner against an exact solver written apart from it (bench/tags/exact_plan.h): on every
// small tag set of the benchmark suite, with and without a monitor, the group's frames per
// cycle are the optimum, and its plan serves every tag exactly once.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "client_fixture.h"
#include "exact_plan.h"
#include "lx36cpu/cpu_support.h"

namespace clienttest {
namespace {

// Each named set is a tag file that is both added to a group and given to the exact solver. The
// frame count of the group must equal the solver's optimum, and the printed plan is parsed to see
// that each tag is served once. SetUp asks the loaded CPU module for its batch and random limits
// and hands them to the solver. Every set runs twice, without and with the monitor flag, and ends
// with a real read.
const char* const kSmallSets[] = {"small_runs", "small_gaps",  "small_scattered",    "small_dwords",
                                  "small_bits", "small_mixed", "small_heavy_random", "small_bit_words"};

class GroupPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sim = std::make_unique<SimulatedController>(lx36sim::Coding::kBinary);
    ASSERT_CLIENT_OK(Lx36Open(sim->Url().c_str(), &client));
    auto ask = reinterpret_cast<Lx36CpuRequestManagePointGet1Fn>(
        Lx36Entry(client, LX36_MODULE_CPU, "RequestManagePointGet1"));
    ASSERT_NE(nullptr, ask);
    uint16_t batch = 0;
    uint16_t random = 0;
    ask(nullptr, LimitBatchRead, &batch);
    ask(nullptr, LimitRandomRead, &random);
    limits.batchWords = batch;
    limits.randomPoints = random;
  }
  void TearDown() override { Lx36Close(client); }

  std::unique_ptr<SimulatedController> sim;
  Lx36Client* client = nullptr;
  lx36bench::ExactLimits limits;
};

// How often each tag appears in the plan's frame lines.
std::map<std::string, int> Served(const std::string& plan) {
  std::map<std::string, int> served;
  std::istringstream lines(plan);
  for (std::string line; std::getline(lines, line);) {
    // The closing line, such as "2 frames per cycle", does not start with "frame" and is left out.
    if (line.rfind("frame", 0) != 0) continue;
    // The tags follow the second colon: in "frame 1: batch read D0, 280 words: D0:int16[250]" the
    // first colon ends the frame number. Colons inside the tags come later and do no harm.
    std::istringstream tags(line.substr(line.find(':', line.find(':') + 1) + 1));
    for (std::string tag; tags >> tag;) ++served[tag];
  }
  return served;
}

TEST_F(GroupPlanTest, SmallSetsTakeTheFewestFramesAndServeEachTagOnce) {
  for (const char* set : kSmallSets) {
    const std::string path = std::string(LX36_TAG_SETS_DIR) + "/" + set + ".txt";
    const std::vector<std::string> tags = lx36bench::ReadTagFile(path);
    ASSERT_GE(tags.size(), 5u) << path;
    for (int32_t flags : {0, LX36_GROUP_MONITOR}) {
      Lx36Group* group = nullptr;
      ASSERT_CLIENT_OK(Lx36GroupCreate(client, flags, &group));
      ASSERT_EQ(0u, Lx36GroupAddFile(group, path.c_str())) << Lx36GroupMessage(group);
      lx36bench::ExactLimits exact = limits;
      // Zero entries take the monitor away from the solver, so that it has the same choices as a
      // group made without the flag.
      exact.monitorEntries = flags != 0 ? 96 : 0;
      std::string error;
      const int64_t optimum = lx36bench::ExactFrames(tags, exact, &error);
      ASSERT_GT(optimum, 0) << error;
      int32_t frames = 0;
      ASSERT_CLIENT_OK(Lx36GroupFrames(group, &frames));
      size_t length = 0;
      // The first call only measures. The length leaves out the terminator, hence the extra
      // character in the string.
      ASSERT_CLIENT_OK(Lx36GroupPlan(group, nullptr, 0, &length));
      std::string plan(length + 1, '\0');
      ASSERT_CLIENT_OK(Lx36GroupPlan(group, plan.data(), plan.size(), &length));
      EXPECT_EQ(optimum, frames) << set << (flags != 0 ? " with a monitor\n" : "\n") << plan;
      std::map<std::string, int> served = Served(plan);
      // Looking up a tag that the plan lacks adds it with a count of 0, so a missing tag fails
      // here.
      for (const std::string& tag : tags) EXPECT_EQ(1, served[tag]) << set << ": " << tag << "\n" << plan;
      // By now every tag of the file is in the map, so a larger size would mean that the plan
      // names something the file does not.
      EXPECT_EQ(tags.size(), served.size()) << set;
      // What was planned reads.
      EXPECT_CLIENT_RC(0, Lx36GroupRead(group));
      Lx36GroupDestroy(group);
    }
  }
}

}  // namespace
}  // namespace clienttest
