// The simulator's binary codec against frames written out by hand.
#include <gtest/gtest.h>

#include "lx36sim/controller.h"
#include "sim_requests.h"

namespace {

using lx36sim::Coding;
using lx36sim::Controller;
using simtest::Ask;
using simtest::BinaryRequest;
using simtest::BinaryResponse;
using simtest::Bytes;

// Feeds hand-written binary frames to an in-process controller through Ask and checks the reply
// bytes, the request log or the device memory behind sim.model(). The first test spells out a
// whole frame; the later ones let BinaryRequest and BinaryResponse wrap the part that matters to
// them. Multi-byte fields go low byte first. The fixture is built anew for each test, but inside
// one test memory and monitor registration carry over from request to request, so the order of the
// exchanges matters there.
class BinaryFrames : public ::testing::Test {
 protected:
  Controller sim{Coding::kBinary};
};

TEST_F(BinaryFrames, BatchWordReadAnswersHeaderEndCodeAndWords) {
  sim.model().SetWords("D*", 100, {0x1234, 0xABCD});
  // The length field counts the bytes after itself: 2 timer + 2 command + 2 subcommand + 4 device
  // + 2 points = 12, or 0x0C. In the response it is 2 for the end code + 4 for two words = 6.
  // Network 0x1F must come back unchanged.
  const Bytes request = {
      0x50,          0x00, /*net*/ 0x1F,   /*pc*/ 0xFF, /*io*/ 0xFF,     0x03, /*st*/ 0x00,
      /*len*/ 0x0C,  0x00, /*timer*/ 0x10, 0x00,        /*cmd*/ 0x01,    0x04, /*sub*/ 0x00, 0x00,
      /*D100*/ 0x64, 0x00, 0x00,           0xA8,        /*points*/ 0x02, 0x00};
  const Bytes response = {0xD0,         0x00, /*net*/ 0x1F, /*pc*/ 0xFF, /*io*/ 0xFF, 0x03, /*st*/ 0x00,
                          /*len*/ 0x06, 0x00, /*end*/ 0x00, 0x00,        0x34,        0x12, 0xCD,
                          0xAB};
  EXPECT_EQ(response, Ask(sim, request));
  ASSERT_EQ(1u, sim.log().back().devices.size());
  EXPECT_EQ("D*", sim.log().back().devices[0].code);
  EXPECT_EQ(100u, sim.log().back().devices[0].number);
}

TEST_F(BinaryFrames, BitReadPacksTwoPointsPerByteHighHalfFirst) {
  sim.model().SetBit("X", 0x1F, true);
  sim.model().SetBit("X", 0x22, true);
  // X1F..X22 = 1, 0, 0, 1; three points leave the low half of the second byte 0.
  EXPECT_EQ(BinaryResponse(0, {0x10, 0x01}),
            Ask(sim, BinaryRequest(0x0401, 0x0001, {0x1F, 0x00, 0x00, 0x9C, 0x04, 0x00})));
  // X22 is still on in memory, so the 0x00 here shows that a point beyond the count does not leak
  // into the padding half.
  EXPECT_EQ(BinaryResponse(0, {0x10, 0x00}),
            Ask(sim, BinaryRequest(0x0401, 0x0001, {0x1F, 0x00, 0x00, 0x9C, 0x03, 0x00})));
}

TEST_F(BinaryFrames, DeviceNumbersUseAllTwentyFourBits) {
  // 0x0FE7FF travels as FF E7 0F. Losing the third byte would address 0xE7FF instead and miss the
  // stored word.
  sim.model().SetWord("ZR", 0x0FE7FF, 0x0BAD);
  EXPECT_EQ(BinaryResponse(0, {0xAD, 0x0B}),
            Ask(sim, BinaryRequest(0x0401, 0, {0xFF, 0xE7, 0x0F, 0xB0, 0x01, 0x00})));
  // 0x0FE800 is one past the number just read, so this pins the upper end of ZR.
  EXPECT_EQ(0xC105,
            simtest::EndCodeOf(Ask(sim, BinaryRequest(0x0401, 0, {0x00, 0xE8, 0x0F, 0xB0, 0x01, 0x00}))));
}

TEST_F(BinaryFrames, BatchWriteStoresWordsAndBits) {
  EXPECT_EQ(BinaryResponse(0, {}),
            Ask(sim, BinaryRequest(0x1401, 0,
                                   {/*W10*/ 0x10, 0x00, 0x00, 0xB4, 0x02, 0x00, 0x34, 0x12, 0xCD, 0xAB})));
  EXPECT_EQ(0x1234, sim.model().Word("W", 0x10));
  EXPECT_EQ(0xABCD, sim.model().Word("W", 0x11));
  // Subcommand 1 selects bits. The data 0x11 0x00 holds M8 = 1, M9 = 1, M10 = 0 and one unused
  // half, as three points need two bytes.
  EXPECT_EQ(BinaryResponse(0, {}),
            Ask(sim, BinaryRequest(0x1401, 1, {/*M8*/ 0x08, 0x00, 0x00, 0x90, 0x03, 0x00, 0x11, 0x00})));
  EXPECT_TRUE(sim.model().Bit("M", 8));
  EXPECT_TRUE(sim.model().Bit("M", 9));
  EXPECT_FALSE(sim.model().Bit("M", 10));
}

TEST_F(BinaryFrames, RandomReadWriteAndMonitor) {
  sim.model().SetWord("D", 5, 0x0102);
  sim.model().SetWords("D", 200, {0x5678, 0x1234});
  // The two leading counts ask for one word, D5, and one double word at D200. The double word
  // takes its low half from D200 and its high half from D201, so 0x12345678 answers as 78 56 34
  // 12.
  EXPECT_EQ(BinaryResponse(0, {0x02, 0x01, 0x78, 0x56, 0x34, 0x12}),
            Ask(sim, BinaryRequest(0x0403, 0, {0x01, 0x01, 0x05, 0x00, 0x00, 0xA8, 0xC8, 0x00, 0x00, 0xA8})));
  // The request succeeds as a whole although its second point tries to switch SM400 off; that
  // write has no effect.
  EXPECT_EQ(BinaryResponse(0, {}), Ask(sim, BinaryRequest(0x1402, 1,
                                                          {0x02, /*M10*/ 0x0A, 0x00, 0x00, 0x90, 0x01,
                                                           /*SM400*/ 0x90, 0x01, 0x00, 0x91, 0x00})));
  EXPECT_TRUE(sim.model().Bit("M", 10));
  EXPECT_TRUE(sim.model().Bit("SM", 400)) << "SM400 stays on";
  EXPECT_EQ(BinaryResponse(0, {}),
            Ask(sim, BinaryRequest(0x1402, 0, {0x01, 0x00, /*D1*/ 0x01, 0x00, 0x00, 0xA8, 0xEF, 0xBE})));
  EXPECT_EQ(0xBEEF, sim.model().Word("D", 1));
  EXPECT_EQ(BinaryResponse(0, {}),
            Ask(sim, BinaryRequest(0x0801, 0, {0x02, 0x00, 0x01, 0x00, 0x00, 0xA8, 0x0A, 0x00, 0x00, 0x90})));
  // The monitor read carries no devices and answers for the D1 and M10 registered just before. M10
  // is read as the word M10 to M25, where only M10 is on, which gives 0x0001.
  EXPECT_EQ(BinaryResponse(0, {0xEF, 0xBE, 0x01, 0x00}), Ask(sim, BinaryRequest(0x0802, 0, {})));
}

struct Refusal {
  const char* what;
  Bytes frame;
  uint16_t endCode;
};

TEST_F(BinaryFrames, RefusalsAnswerEndCodes) {
  const Bytes good = BinaryRequest(0x0401, 0, {0x64, 0x00, 0x00, 0xA8, 0x03, 0x00});
  // The length field keeps its old value in both cut and longer, so each disagrees with the bytes
  // really present.
  const Bytes cut(good.begin(), good.end() - 1);
  Bytes longer = good;
  Bytes badSub = good;
  Bytes otherIo = good;
  longer.push_back(0);
  badSub[0] = 0x54;
  // Byte 4 is the low half of the module I/O number, which turns 0x03FF into 0x03FE.
  otherIo[4] = 0xFE;
  // Some cases sit right on a limit: 0x7FFF is D32767, so two points would need D32768. The header
  // cut after the timer has a correct length of 2, so it is refused for lacking a command and not
  // for its length. The monitor read relies on no earlier case having registered devices in this
  // controller.
  const Refusal cases[] = {
      {"empty frame", {}, 0xC100},
      {"shorter than the length field", {0x50, 0x00, 0x00, 0xFF}, 0xC100},
      {"one byte missing", cut, 0xC101},
      {"one byte too many", longer, 0xC101},
      {"header cut after the timer",
       {0x50, 0x00, 0x00, 0xFF, 0xFF, 0x03, 0x00, 0x02, 0x00, 0x10, 0x00},
       0xC100},
      {"wrong subheader", badSub, 0xC100},
      {"other module I/O", otherIo, 0xC108},
      {"unknown command", BinaryRequest(0x0999, 0, {}), 0xC102},
      {"unknown device code", BinaryRequest(0x0401, 0, {0x00, 0x00, 0x00, 0x01, 0x01, 0x00}), 0xC104},
      {"past the last D", BinaryRequest(0x0401, 0, {0xFF, 0x7F, 0x00, 0xA8, 0x02, 0x00}), 0xC105},
      {"0 points", BinaryRequest(0x0401, 0, {0x00, 0x00, 0x00, 0xA8, 0x00, 0x00}), 0xC106},
      {"request data cut short", BinaryRequest(0x0401, 0, {0x00, 0x00, 0x00, 0xA8, 0x01}), 0xC100},
      {"bit write value 2", BinaryRequest(0x1402, 1, {0x01, 0x01, 0x00, 0x00, 0x90, 0x02}), 0xC107},
      {"bit write nibble 2", BinaryRequest(0x1401, 1, {0x00, 0x00, 0x00, 0x90, 0x02, 0x00, 0x12}), 0xC100},
      {"monitor read before any registration", BinaryRequest(0x0802, 0, {}), 0xC109},
  };
  for (const Refusal& c : cases) {
    Bytes r = Ask(sim, c.frame);
    // A refusal is 9 header bytes and the 2-byte end code, with no data, even for an empty frame.
    EXPECT_EQ(11u, r.size()) << c.what;
    EXPECT_EQ(c.endCode, simtest::EndCodeOf(r)) << c.what;
  }
  EXPECT_EQ(BinaryResponse(0xC101, {}), Ask(sim, cut));
}

TEST_F(BinaryFrames, NeverCrashesOnGarbage) {
  const Bytes frame = BinaryRequest(0x0403, 0, {0x02, 0x00, 0x05, 0x00, 0x00, 0xA8, 0x00, 0x00, 0x00, 0x9C});
  // Going up to and including size() adds a round in which nothing is replaced and b is appended
  // to the complete frame.
  for (size_t cut = 0; cut <= frame.size(); ++cut) {
    for (uint8_t b : {0x00, 0x01, 0x7F, 0xFF}) {
      Bytes f(frame.begin(), frame.begin() + static_cast<long>(cut));
      f.push_back(b);
      // The + 1 skips the byte that b replaces, so the frame keeps its length and only one
      // position differs.
      if (cut < frame.size()) f.insert(f.end(), frame.begin() + static_cast<long>(cut) + 1, frame.end());
      // Some altered frames are still valid reads and carry data, so 11 bytes is a lower bound
      // here.
      EXPECT_GE(Ask(sim, f).size(), 11u);
    }
  }
}

}  // namespace
