// Drive keywords stay out of what a host sees of the wire (the trace callback) and, with
// noCoreDump, out of core files: file requests through the real driver and port module against
// a simulated drive that refuses every request without its keyword.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "client_fixture.h"

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace clienttest {
namespace {

using Frame = std::vector<uint8_t>;
using KeywordSettingFn = uint32_t (*)(void* unit, int32_t mode, int32_t drive, const char* keyword);

constexpr char kKeyword[] = "918273";
// The same keyword as binary frames carry it: packed decimal pairs, the last pair first.
const Frame kKeywordBcd = {0x73, 0x82, 0x91};

void LX36CLIENT_CALL CollectFrame(void* context, int32_t, const uint8_t* data, int32_t length) {
  static_cast<std::vector<Frame>*>(context)->emplace_back(data, data + length);
}

bool Holds(const Frame& frame, const Frame& part) {
  return std::search(frame.begin(), frame.end(), part.begin(), part.end()) != frame.end();
}

class ClientKeywordTest : public ::testing::TestWithParam<lx36sim::Coding> {
 protected:
  void SetUp() override {
    sim = std::make_unique<SimulatedController>(GetParam());
    sim->controller.model().files().drive(1).SetKeyword(kKeyword);
    Lx36Options options;
    Lx36OptionsInit(&options);
    char host[64];
    ASSERT_CLIENT_OK(Lx36OptionsParse(&options, sim->Url("no_core_dump=1").c_str(), host, sizeof host));
    options.traceFn = &CollectFrame;
    options.traceContext = &frames;
    ASSERT_CLIENT_OK(Lx36OpenWith(&options, &client));
    auto keywordSetting =
        reinterpret_cast<KeywordSettingFn>(Lx36Entry(client, LX36_MODULE_DRIVER, "KeywordSetting"));
    ASSERT_NE(nullptr, keywordSetting);
    ASSERT_CLIENT_OK(keywordSetting(Lx36Unit(client), 4, 1, kKeyword));
  }
  void TearDown() override {
    Lx36Close(client);
#if defined(__linux__)
    // The mark is for the life of the process; the other tests of this one get their own back.
    prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
#endif
  }

  std::unique_ptr<SimulatedController> sim;
  Lx36Client* client = nullptr;
  std::vector<Frame> frames;
};

TEST_P(ClientKeywordTest, TraceCallbackGetsFileRequestsWithTheKeywordMasked) {
  const std::string text = "the secret recipe";
  ASSERT_CLIENT_OK(Lx36FileWrite(client, 1, "RECIPE.TXT", text.data(), static_cast<int32_t>(text.size())));
  std::string back(text.size(), '\0');
  int32_t size = 0;
  ASSERT_CLIENT_OK(
      Lx36FileRead(client, 1, "RECIPE.TXT", back.data(), static_cast<int32_t>(back.size()), &size));
  EXPECT_EQ(text, back);
  ASSERT_CLIENT_OK(Lx36FileDelete(client, 1, "RECIPE.TXT"));

  // The drive took every request, so the wire carried the keyword; the callback never saw it.
  const Frame digits(kKeyword, kKeyword + 6);
  const Frame mask(GetParam() == lx36sim::Coding::kAscii ? 6 : 3, '*');
  size_t masked = 0;
  for (const Frame& frame : frames) {
    EXPECT_FALSE(Holds(frame, digits)) << std::string(frame.begin(), frame.end());
    EXPECT_FALSE(Holds(frame, kKeywordBcd));
    if (Holds(frame, mask)) ++masked;
  }
  EXPECT_GE(masked, 4u) << "search, creation, write, lock, read and delete requests go out";
}

#if defined(__linux__)
TEST_P(ClientKeywordTest, ProcessIsNotDumpableWhileTheUnitHoldsAKeyword) {
  EXPECT_EQ(0, prctl(PR_GET_DUMPABLE, 0, 0, 0, 0));
}
#endif

INSTANTIATE_TEST_SUITE_P(Codings, ClientKeywordTest,
                         ::testing::Values(lx36sim::Coding::kAscii, lx36sim::Coding::kBinary), CodingName);

}  // namespace
}  // namespace clienttest
