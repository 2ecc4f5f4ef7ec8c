// The batch message written straight: byte for byte what the JSON library writes for the same
// object, whichever tags changed, in whatever order the configuration lists them.
#include <gtest/gtest.h>

#include <limits>

#include "batch_payload.h"

namespace {

using lx36gate::Tag;
using nlohmann::json;

TEST(GateBatchPayload, IsTheTextTheJsonLibraryWritesForTheSameObject) {
  std::vector<Tag> tags;
  for (const char* name : {"speed", "B", "a1", "a", "t10", "t9", "x-y.z", "_"}) tags.push_back({name, "D0"});
  const std::vector<json> values = {
      42, -32768, json(4294967295U), true, nullptr, 1.5, std::numeric_limits<double>::max(), 100.0};
  const std::string t = "2027-01-03T15:07:02.123Z";
  lx36gate::BatchPayload payload(tags);
  const std::vector<std::vector<char>> cases = {
      {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 1}, {1, 0, 1, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
  for (const std::vector<char>& changed : cases) {
    json v = json::object();
    for (size_t i = 0; i < tags.size(); ++i) {
      if (changed[i] != 0) v[tags[i].name] = values[i];
    }
    EXPECT_EQ(json({{"t", t}, {"q", "good"}, {"v", v}}).dump(), payload.Text(t, changed, values));
  }
}

}  // namespace
