// The journal: order kept across a restart, the bound dropping the oldest, removal only of
// what was handed out, and a line torn by a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "journal.h"
#include "journal_folder.h"
#include "shard.h"

namespace {

using lx36gate::Journal;
using lx36gate::Message;

class GateJournal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder.empty()); }
  static Message M(int i) {
    return {"t/" + std::to_string(i), "{\"v\":" + std::to_string(i) + "}", i % 2 == 0};
  }
  static std::vector<std::string> Topics(const std::vector<Message>& ms) {
    std::vector<std::string> out;
    out.reserve(ms.size());
    for (const Message& m : ms) out.push_back(m.topic);
    return out;
  }
  lx36gate_test::JournalFolder made;
  const std::string& folder = made.path;
};

TEST_F(GateJournal, KeepsOrderAcrossARestartAndRemovesOnlyWhatWasHandedOut) {
  {
    Journal j;
    std::string error;
    ASSERT_TRUE(j.Open(folder, 100, &error)) << error;
    for (int i = 0; i < 5; ++i) j.Append(M(i));
    j.Sync();
    const std::vector<Message> first = j.Peek(2);
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ("{\"v\":0}", first[0].payload);
    EXPECT_TRUE(first[0].retained);
    EXPECT_FALSE(first[1].retained);
    j.Append(M(5));
    j.Remove(first.size());
    EXPECT_EQ(4u, j.depth());
  }
  Journal again;
  std::string error;
  ASSERT_TRUE(again.Open(folder, 100, &error)) << error;
  EXPECT_EQ((std::vector<std::string>{"t/2", "t/3", "t/4", "t/5"}), Topics(again.Peek(10)));
  again.Remove(4);
  EXPECT_EQ(0u, again.depth());
}

TEST_F(GateJournal, OverTheBoundTheOldestAreDroppedAndCounted) {
  Journal j;
  std::string error;
  ASSERT_TRUE(j.Open(folder, 3, &error)) << error;
  for (int i = 0; i < 4; ++i) j.Append(M(i));
  const std::vector<Message> handed = j.Peek(3);  // t/1 t/2 t/3
  j.Append(M(4));                                 // drops t/1, which was handed out
  j.Append(M(5));                                 // drops t/2
  j.Remove(handed.size());                        // t/3 goes; t/4 and t/5 stay
  EXPECT_EQ((std::vector<std::string>{"t/4", "t/5"}), Topics(j.Peek(10)));
  EXPECT_EQ(3, j.dropped());
  j.Sync();
  Journal reopened;
  ASSERT_TRUE(reopened.Open(folder, 3, &error)) << error;
  EXPECT_EQ(3, reopened.TakeDropped()) << "the count survives a restart";
  EXPECT_EQ(0, reopened.dropped());
}

TEST_F(GateJournal, ALineTornByACrashIsCutAndTheRestKept) {
  {
    Journal j;
    std::string error;
    ASSERT_TRUE(j.Open(folder, 100, &error)) << error;
    j.Append(M(1));
    j.Sync();
  }
  std::ofstream(folder + "/journal.log", std::ios::app) << R"(["t/2","{\"v\")";
  Journal j;
  std::string error;
  ASSERT_TRUE(j.Open(folder, 100, &error)) << error;
  j.Append(M(3));
  EXPECT_EQ((std::vector<std::string>{"t/1", "t/3"}), Topics(j.Peek(10)));
}

TEST_F(GateJournal, ABadHeadIsRefusedNamingTheFile) {
  std::ofstream(folder + "/journal.head") << "999 0\n";
  Journal j;
  std::string error;
  EXPECT_FALSE(j.Open(folder, 100, &error));
  EXPECT_NE(std::string::npos, error.find("journal.head: offset 999 lies past the end")) << error;
}

TEST(GateShard, EveryControllerBelongsToExactlyOneShardOfN) {
  for (int n : {1, 2, 3, 7}) {
    for (int c = 0; c < 200; ++c) {
      const std::string name = "plc" + std::to_string(c + 1);
      int owners = 0;
      for (int k = 1; k <= n; ++k) owners += lx36gate::Owns({k, n}, name) ? 1 : 0;
      EXPECT_EQ(1, owners) << name << " of " << n;
    }
  }
  lx36gate::Shard s;
  std::string error;
  EXPECT_TRUE(lx36gate::ParseShard("2/3", &s, &error));
  EXPECT_EQ(2, s.k);
  EXPECT_EQ(3, s.n);
  for (const char* bad : {"0/2", "3/2", "1/0", "1", "1/2x", "a/b", "1/1001"}) {
    EXPECT_FALSE(lx36gate::ParseShard(bad, &s, &error)) << bad;
    EXPECT_NE(std::string::npos, error.find(bad)) << error;
  }
}

}  // namespace
