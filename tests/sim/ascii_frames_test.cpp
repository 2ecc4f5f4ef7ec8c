// The simulator's ASCII codec against frames written out by hand.
#include <gtest/gtest.h>

#include "lx36sim/controller.h"
#include "sim_requests.h"

namespace {

using lx36sim::Coding;
using lx36sim::Controller;
using simtest::AsciiRequest;
using simtest::AsciiResponse;
using simtest::Ask;

class AsciiFrames : public ::testing::Test {
 protected:
  Controller sim{Coding::kAscii};
};

TEST_F(AsciiFrames, BatchWordReadAnswersHeaderEndCodeAndWords) {
  sim.model().SetWords("D*", 100, {0x1234, 0xABCD, 0x0001});
  EXPECT_EQ(
      "D00000FF03FF00"
      "0010"
      "0000"
      "1234ABCD0001",
      Ask(sim,
          "500000FF03FF00"
          "0018"
          "0010"
          "0401"
          "0000"
          "D*000100"
          "0003"));
  ASSERT_EQ(1u, sim.log().size());
  const lx36sim::RequestRecord& r = sim.log()[0];
  EXPECT_EQ(0x0401, r.command);
  EXPECT_EQ(0x0000, r.subcommand);
  ASSERT_EQ(1u, r.devices.size());
  EXPECT_EQ("D*", r.devices[0].code);
  EXPECT_EQ(100u, r.devices[0].number);
  EXPECT_EQ(3u, r.devices[0].count);
}

TEST_F(AsciiFrames, NetworkAndPcNumbersAreEchoed) {
  EXPECT_EQ(
      "D0001F1203FF00"
      "0008"
      "0000"
      "0000",
      Ask(sim,
          "50001F1203FF00"
          "0018"
          "0010"
          "0401"
          "0000"
          "D 000000"
          "0001"));
}

TEST_F(AsciiFrames, BitReadAnswersOneCharacterPerPoint) {
  sim.model().SetBit("M", 10, true);
  sim.model().SetBit("M", 12, true);
  sim.model().SetBit("M", 13, true);
  EXPECT_EQ(AsciiResponse("0000", "1011"), Ask(sim, AsciiRequest("0401", "0001",
                                                                 "M*000010"
                                                                 "0004")));
}

TEST_F(AsciiFrames, WordReadAtBitDeviceYieldsSixteenBitsFromThatNumber) {
  for (uint32_t x : {0x1Fu, 0x20u, 0x2Eu}) sim.model().SetBit("X", x, true);
  // X1F is bit 0 of the word at X1F; X2E is bit 15.
  EXPECT_EQ(AsciiResponse("0000", "8003"), Ask(sim, AsciiRequest("0401", "0000",
                                                                 "X*00001F"
                                                                 "0001")));
  EXPECT_EQ(0x8003, sim.model().Word("X*", 0x1F));
}

TEST_F(AsciiFrames, BatchWriteStoresWordsAndBits) {
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim,
                                           "500000FF03FF00"
                                           "0020"
                                           "0010"
                                           "1401"
                                           "0000"
                                           "W*000010"
                                           "0002"
                                           "1234"
                                           "ABCD"));
  EXPECT_EQ(0x1234, sim.model().Word("W*", 0x10));
  EXPECT_EQ(0xABCD, sim.model().Word("W*", 0x11));
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("1401", "0001",
                                                             "Y*000008"
                                                             "0003"
                                                             "101")));
  EXPECT_TRUE(sim.model().Bit("Y", 8));
  EXPECT_FALSE(sim.model().Bit("Y", 9));
  EXPECT_TRUE(sim.model().Bit("Y", 10));
  // A word written at a bit device sets the 16 bits from that number.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("1401", "0000",
                                                             "M*000100"
                                                             "0001"
                                                             "8001")));
  EXPECT_TRUE(sim.model().Bit("M", 100));
  EXPECT_FALSE(sim.model().Bit("M", 101));
  EXPECT_TRUE(sim.model().Bit("M", 115));
}

TEST_F(AsciiFrames, FileRegistersRAndZrShareBlockZero) {
  sim.model().SetWord("ZR", 0x100, 0x5A5A);
  EXPECT_EQ(AsciiResponse("0000", "5A5A"), Ask(sim, AsciiRequest("0401", "0000",
                                                                 "R*000256"
                                                                 "0001")));
  EXPECT_EQ(AsciiResponse("0000", "5A5A"), Ask(sim, AsciiRequest("0401", "0000",
                                                                 "ZR000100"
                                                                 "0001")));
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("1401", "0000",
                                                             "ZR0FE7FF"
                                                             "0001"
                                                             "0042")));
  EXPECT_EQ(0x0042, sim.model().Word("ZR", 0xFE7FF));
}

TEST_F(AsciiFrames, RandomReadAnswersWordsThenDoubleWords) {
  sim.model().SetWord("D", 5, 0x0102);
  sim.model().SetBit("M", 3, true);
  sim.model().SetWords("D", 200, {0x5678, 0x1234});
  EXPECT_EQ(AsciiResponse("0000",
                          "0102"
                          "0008"
                          "12345678"),
            Ask(sim,
                "500000FF03FF00"
                "0028"
                "0010"
                "0403"
                "0000"
                "02"
                "01"
                "D*000005"
                "M*000000"
                "D*000200"));
  ASSERT_EQ(3u, sim.log().back().devices.size());
  EXPECT_EQ(2u, sim.log().back().devices[2].count);
}

TEST_F(AsciiFrames, RandomWriteOfBitsAndWords) {
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim,
                                           "500000FF03FF00"
                                           "0022"
                                           "0010"
                                           "1402"
                                           "0001"
                                           "02"
                                           "M*000010"
                                           "01"
                                           "SM000213"
                                           "01"));
  EXPECT_TRUE(sim.model().Bit("M", 10));
  EXPECT_TRUE(sim.model().Bit("SM", 213));
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("1402", "0000",
                                                             "01"
                                                             "01"
                                                             "D*000001"
                                                             "BEEF"
                                                             "W*00000A"
                                                             "CAFE0102")));
  EXPECT_EQ(0xBEEF, sim.model().Word("D", 1));
  EXPECT_EQ(0x0102, sim.model().Word("W", 0xA));
  EXPECT_EQ(0xCAFE, sim.model().Word("W", 0xB));
}

TEST_F(AsciiFrames, MonitorRegistThenReadAnswersTheRegisteredWords) {
  sim.model().SetWord("D", 7, 0x0777);
  sim.model().SetBit("X", 0x10, true);
  EXPECT_EQ(AsciiResponse("C109", ""), Ask(sim,
                                           "500000FF03FF00"
                                           "000C"
                                           "0010"
                                           "0802"
                                           "0000"));
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("0801", "0000",
                                                             "0200"
                                                             "D*000007"
                                                             "X*000010")));
  EXPECT_EQ(AsciiResponse("0000",
                          "0777"
                          "0001"),
            Ask(sim,
                "500000FF03FF00"
                "000C"
                "0010"
                "0802"
                "0000"));
  sim.model().SetWord("D", 7, 0x1000);
  EXPECT_EQ(AsciiResponse("0000",
                          "1000"
                          "0001"),
            Ask(sim, AsciiRequest("0802", "0000", "")));
}

TEST_F(AsciiFrames, MisbehavingDevicesAnswerTheirFaults) {
  // kFaultDevice (D32000) refuses; kShortDevice (D32001) answers one word fewer.
  EXPECT_EQ(AsciiResponse("C1E0", ""), Ask(sim, AsciiRequest("0401", "0000",
                                                             "D*031999"
                                                             "0002")));
  EXPECT_EQ(AsciiResponse("0000", "0000"), Ask(sim, AsciiRequest("0401", "0000",
                                                                 "D*032001"
                                                                 "0002")));
  EXPECT_EQ(AsciiResponse("0000", "0000"), Ask(sim, AsciiRequest("0403", "0000",
                                                                 "0200"
                                                                 "D*000000"
                                                                 "D*032001")));
}

struct Refusal {
  const char* what;
  std::string frame;
  const char* endCode;
};

// Every malformed, truncated, unknown or out-of-range request is answered with an end code.
TEST_F(AsciiFrames, RefusalsAnswerEndCodes) {
  const std::string good = AsciiRequest("0401", "0000",
                                        "D*000100"
                                        "0003");
  const Refusal cases[] = {
      {"empty frame", "", "C100"},
      {"shorter than the length field", "500000FF03FF00", "C100"},
      {"one character missing", good.substr(0, good.size() - 1), "C101"},
      {"one character too many", good + "0", "C101"},
      {"length field not hexadecimal",
       "500000FF03FF00"
       "00G8"
       "0010"
       "0401"
       "0000",
       "C100"},
      {"header cut after the timer",
       "500000FF03FF00"
       "0004"
       "0010",
       "C100"},
      {"wrong subheader", "5400" + good.substr(4), "C100"},
      {"other module I/O", "500000FF03FE00" + good.substr(14), "C108"},
      {"other station", "500000FF03FF01" + good.substr(14), "C108"},
      {"unknown command", AsciiRequest("0999", "0000", ""), "C102"},
      {"count not hexadecimal",
       AsciiRequest("0401", "0000",
                    "D*000100"
                    "00G3"),
       "C100"},
      {"request data cut short",
       AsciiRequest("0401", "0000",
                    "D*000100"
                    "00"),
       "C100"},
      {"subcommand 0002",
       AsciiRequest("0401", "0002",
                    "D*000100"
                    "0003"),
       "C103"},
      {"random write subcommand 0002",
       AsciiRequest("1402", "0002",
                    "01"
                    "M*000001"
                    "01"),
       "C103"},
      {"count in lower case",
       AsciiRequest("0401", "0000",
                    "D*000100"
                    "000a"),
       "C100"},
      {"hexadecimal device number in lower case",
       AsciiRequest("0401", "0000",
                    "X*00001f"
                    "0001"),
       "C104"},
      {"header in lower case", "500000ff03ff00" + good.substr(14), "C100"},
      {"unknown device code",
       AsciiRequest("0401", "0000",
                    "QQ000100"
                    "0003"),
       "C104"},
      {"digit outside the radix",
       AsciiRequest("0401", "0000",
                    "D*00001F"
                    "0001"),
       "C104"},
      {"past the last D",
       AsciiRequest("0401", "0000",
                    "D*032767"
                    "0002"),
       "C105"},
      {"word read past the last X bit",
       AsciiRequest("0401", "0000",
                    "X*001FF1"
                    "0001"),
       "C105"},
      {"0 points",
       AsciiRequest("0401", "0000",
                    "D*000100"
                    "0000"),
       "C106"},
      {"more words than accepted",
       AsciiRequest("0401", "0000",
                    "D*000100"
                    "03C1"),
       "C106"},
      {"bit units on a word device",
       AsciiRequest("0401", "0001",
                    "D*000100"
                    "0001"),
       "C10C"},
      {"write with fewer words than counted",
       AsciiRequest("1401", "0000",
                    "D*000100"
                    "0002"
                    "1234"),
       "C100"},
      {"bit write value 2",
       AsciiRequest("1402", "0001",
                    "01"
                    "M*000001"
                    "02"),
       "C107"},
      {"bit write on a word device",
       AsciiRequest("1402", "0001",
                    "01"
                    "D*000001"
                    "01"),
       "C10C"},
      {"random read of no points", AsciiRequest("0403", "0000", "0000"), "C106"},
      {"random read, fewer fields than counted",
       AsciiRequest("0403", "0000",
                    "0200"
                    "D*000001"),
       "C100"},
      {"monitor points without their fields", AsciiRequest("0801", "0000", "C100"), "C100"},
  };
  for (const Refusal& c : cases) {
    std::string r = Ask(sim, c.frame);
    EXPECT_EQ(22u, r.size()) << c.what;
    EXPECT_EQ(c.endCode, r.substr(18)) << c.what;
  }
  // The response is addressed as the request was, as far as it could be read.
  EXPECT_EQ("D000000003FF000004C100", Ask(sim, ""));
  EXPECT_EQ("D00000FF03FE000004C108", Ask(sim, "500000FF03FE00" + good.substr(14)));
  EXPECT_EQ(sizeof cases / sizeof cases[0] + 2, sim.log().size());
  EXPECT_FALSE(sim.log()[0].headerValid);
}

TEST_F(AsciiFrames, MonitorAcceptsUpTo255Points) {
  std::string fields;
  for (int i = 0; i < 256; ++i) fields += "D*000000";
  // 255 word points and one double-word point: one more than the counts may add up to.
  EXPECT_EQ(AsciiResponse("C106", ""), Ask(sim, AsciiRequest("0801", "0000", "FF01" + fields)));
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(sim, AsciiRequest("0801", "0000", "FF00" + fields.substr(8))));
}

TEST_F(AsciiFrames, ARefusedWriteChangesNothing) {
  EXPECT_EQ(AsciiResponse("C105", ""), Ask(sim, AsciiRequest("1401", "0000",
                                                             "D*032767"
                                                             "0002"
                                                             "11112222")));
  EXPECT_EQ(0, sim.model().Word("D", 32767));
  EXPECT_EQ(AsciiResponse("C107", ""), Ask(sim, AsciiRequest("1402", "0001",
                                                             "02"
                                                             "M*000001"
                                                             "01"
                                                             "M*000002"
                                                             "03")));
  EXPECT_FALSE(sim.model().Bit("M", 1));
}

TEST_F(AsciiFrames, NeverCrashesOnGarbage) {
  std::string frame = AsciiRequest("1402", "0000",
                                   "01"
                                   "00"
                                   "D*000001"
                                   "BEEF");
  for (size_t cut = 0; cut <= frame.size(); ++cut) {
    for (char c : {'\0', 'Z', 'F', '0', '\xFF'}) {
      std::string f = frame.substr(0, cut) + c + (cut < frame.size() ? frame.substr(cut + 1) : "");
      std::string r = Ask(sim, f);
      EXPECT_GE(r.size(), 22u);
    }
  }
}

}  // namespace
