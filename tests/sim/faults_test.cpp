// Injected faults: end codes on the nth request, on a command or on a device; dropped and
// truncated responses; delays handed to the server.
#include <gtest/gtest.h>

#include "lx36sim/controller.h"
#include "sim_requests.h"

namespace {

using lx36sim::Coding;
using lx36sim::Controller;
using simtest::AsciiRequest;
using simtest::AsciiResponse;
using simtest::Ask;
using simtest::BinaryRequest;
using simtest::EndCodeOf;

// These two frames address the same single word, D0, so a read after a write shows whether the
// write was carried out.
const std::string kRead = AsciiRequest("0401", "0000",
                                       "D*000000"
                                       "0001");
const std::string kWrite = AsciiRequest("1401", "0000",
                                        "D*000000"
                                        "0001"
                                        "0042");

TEST(SimFaults, EndCodeOnTheNthRequestRefusesItAlone) {
  Controller sim(Coding::kAscii);
  // Requests are counted from 1, so the write below, the second one sent, is refused. The same
  // frame goes through as the third.
  sim.faults().EndCodeOnRequest(2, 0x4A5B);
  EXPECT_EQ(0, EndCodeOf(Ask(sim, kRead)));
  EXPECT_EQ(AsciiResponse("4A5B", ""), Ask(sim, kWrite));
  EXPECT_EQ(0, sim.model().Word("D", 0)) << "a refused request changes nothing";
  EXPECT_EQ(0, EndCodeOf(Ask(sim, kWrite)));
  EXPECT_EQ(0x42, sim.model().Word("D", 0));
  // The log index starts at 0, so entry 1 is the second request. It was refused but is still
  // logged, with the injected end code.
  EXPECT_EQ(0x4A5B, sim.log()[1].endCode);
}

TEST(SimFaults, EndCodeOnACommandCountsItsTimes) {
  Controller sim(Coding::kBinary);
  // The fault matches command and subcommand together. The word read has subcommand 0 and neither
  // meets the fault nor uses up one of its two times.
  sim.faults().EndCodeOnCommand(0x0401, 0x0001, 0x4B00, 2);
  const simtest::Bytes bits = BinaryRequest(0x0401, 1, {0x00, 0x00, 0x00, 0x90, 0x01, 0x00});
  const simtest::Bytes words = BinaryRequest(0x0401, 0, {0x00, 0x00, 0x00, 0xA8, 0x01, 0x00});
  EXPECT_EQ(0, EndCodeOf(Ask(sim, words)));
  EXPECT_EQ(0x4B00, EndCodeOf(Ask(sim, bits)));
  EXPECT_EQ(0x4B00, EndCodeOf(Ask(sim, bits)));
  EXPECT_EQ(0, EndCodeOf(Ask(sim, bits)));
  // Without a subcommand the fault also meets the word read. A count of -1 does not run out: it
  // still refuses the third request and ends with Clear.
  sim.faults().EndCodeOnCommand(0x0401, lx36sim::kEndInjected, -1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lx36sim::kEndInjected, EndCodeOf(Ask(sim, words)));
  sim.faults().Clear();
  EXPECT_EQ(0, EndCodeOf(Ask(sim, words)));
}

TEST(SimFaults, EndCodeOnADeviceRefusesEveryAccessCoveringIt) {
  Controller sim(Coding::kAscii);
  sim.faults().EndCodeOnDevice("M", 20, 0x4C01);
  // Device numbers are decimal and counts hexadecimal. Ten bits (000A) from M10 end at M19 and
  // pass, while eleven (000B) reach M20 and are refused.
  EXPECT_EQ(0, EndCodeOf(Ask(sim, AsciiRequest("0401", "0001",
                                               "M*000010"
                                               "000A"))));
  EXPECT_EQ(0x4C01, EndCodeOf(Ask(sim, AsciiRequest("0401", "0001",
                                                    "M*000010"
                                                    "000B"))));
  // A word read of bit devices covers sixteen of them, so one word from M5 spans M5 to M20 and
  // just touches the faulty device.
  EXPECT_EQ(0x4C01, EndCodeOf(Ask(sim, AsciiRequest("0401", "0000",
                                                    "M*000005"
                                                    "0001"))));
  EXPECT_EQ(0x4C01, EndCodeOf(Ask(sim, AsciiRequest("1402", "0001",
                                                    "01"
                                                    "M*000020"
                                                    "01"))));
}

TEST(SimFaults, DroppedAndTruncatedResponsesFollowACarriedOutRequest) {
  Controller sim(Coding::kAscii);
  sim.faults().DropNext();
  EXPECT_EQ("", Ask(sim, kWrite));
  EXPECT_EQ(0x42, sim.model().Word("D", 0));
  // The full response has 26 characters, with the end code at offsets 18 to 21. Cutting at 21
  // loses the last digit of the end code and the data, and the next read is whole again.
  sim.faults().TruncateNext(21);
  EXPECT_EQ(AsciiResponse("0000", "0042").substr(0, 21), Ask(sim, kRead));
  EXPECT_EQ(AsciiResponse("0000", "0042"), Ask(sim, kRead));
}

TEST(SimFaults, TheLogKeepsItsLimit) {
  Controller sim(Coding::kAscii);
  sim.SetLogLimit(2);
  for (const std::string& f : {kRead, kWrite, kRead}) Ask(sim, f);
  ASSERT_EQ(2u, sim.log().size());
  // With a limit of 2, the first of three requests has been dropped, so index 0 holds the write.
  // The oldest kept record comes first.
  EXPECT_EQ(0x1401, sim.log()[0].command);
  // Round the ring several times, looking at it on the way: always the last ones, in order.
  sim.SetLogLimit(3);
  // Seven requests go into a log of three. The last three are write, read, write, which gives the
  // commands expected below.
  const std::vector<std::string> sequence = {kWrite, kRead, kRead, kWrite, kWrite, kRead, kWrite};
  for (size_t i = 0; i < sequence.size(); ++i) {
    Ask(sim, sequence[i]);
    if (i == 4) {
      ASSERT_EQ(3u, sim.log().size());
    }
  }
  std::vector<uint16_t> commands;
  for (const auto& record : sim.LogSnapshot()) commands.push_back(record.command);
  EXPECT_EQ((std::vector<uint16_t>{0x1401, 0x0401, 0x1401}), commands);
}

TEST(SimFaults, DelaysAreCountedForTheServer) {
  Controller sim(Coding::kAscii);
  sim.faults().DelayNext(std::chrono::milliseconds(50), 2);
  // Taking a delay uses up one of its two times. The third call finds nothing left and returns
  // zero. No request is sent, as the controller does not wait by itself here.
  EXPECT_EQ(50, sim.faults().TakeDelay().count());
  EXPECT_EQ(50, sim.faults().TakeDelay().count());
  EXPECT_EQ(0, sim.faults().TakeDelay().count());
}

}  // namespace
