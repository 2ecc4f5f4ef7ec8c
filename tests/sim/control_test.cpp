// Remote operations, clock sequences, buffer memory and module buffers, in both codings.
#include <gtest/gtest.h>

#include "lx36sim/controller.h"
#include "sim_requests.h"

namespace {

using lx36sim::Coding;
using lx36sim::Controller;
using lx36sim::RunState;
using simtest::AsciiRequest;
using simtest::AsciiResponse;
using simtest::Ask;
using simtest::BinaryRequest;
using simtest::BinaryResponse;
using simtest::EndCodeOf;

// Runs one table of requests against a single controller, so the steps build on one another: a
// step's run state is the starting point of the next. The controller starts in RUN, which is why
// the opening reset is refused.
TEST(SimRemote, AsciiRunStopPauseResetLatchClear) {
  Controller sim(Coding::kAscii);
  sim.model().SetBit("L", 5, true);
  sim.model().SetErrorInformation({0x1234, 0x0001});
  struct Step {
    std::string command, data;
    const char* endCode;
    RunState after;
  };
  // Order matters here. Reset is refused in RUN and accepted once the stop has gone through, and
  // pause is refused from STOP. The malformed run requests come while the controller is in STOP,
  // so a wrongly accepted one would show as RUN. C107 answers a wrong value, such as clear mode
  // 03, while C100 answers data that ends too early: 000100 lacks the last two digits of 00010000.
  const Step steps[] = {
      {"1006", "0001", "C10A", RunState::kRun},  // reset needs STOP
      {"1003", "0003", "0000", RunState::kPause},
      {"1002", "0001", "0000", RunState::kStop},
      {"1003", "0001", "C10A", RunState::kStop},  // nothing to hold
      {"1005", "0001", "0000", RunState::kStop},
      {"1006", "0001", "0000", RunState::kStop},
      {"1002", "0002", "C107", RunState::kStop},  // the fixed word is 0001
      {"1001",
       "0002"
       "00"
       "00",
       "C107", RunState::kStop},
      {"1001",
       "0001"
       "03"
       "00",
       "C107", RunState::kStop},
      {"1001",
       "0001"
       "00",
       "C100", RunState::kStop},
      {"1001",
       "0001"
       "00"
       "00",
       "0000", RunState::kRun},
  };
  // Checking the state after the response shows that a refused request leaves the run state as it
  // was, which the end code alone would not tell.
  for (const Step& s : steps) {
    EXPECT_EQ(AsciiResponse(s.endCode, ""), Ask(sim, AsciiRequest(s.command, "0000", s.data)))
        << s.command << s.data;
    EXPECT_EQ(s.after, sim.model().runState()) << s.command << s.data;
  }
  EXPECT_FALSE(sim.model().Bit("L", 5));
  // Two resets were sent, but the first was refused in RUN, so the count stands at one.
  EXPECT_EQ(1, sim.model().resetCount());
  // Two words were seeded, yet the comparison is with 27 zeros: the error information keeps its
  // full length after a reset and does not become an empty list.
  EXPECT_EQ(std::vector<uint16_t>(27, 0), sim.model().ErrorInformation())
      << "reset clears the error information";
}

// Follows the clear modes through word D1 and latched relay L1. Binary words go low byte first, so
// 01 00 01 00 is the fixed word 0001, then clear mode 01 and a closing 00.
TEST(SimRemote, BinaryRunWithClearModesClearsDevices) {
  Controller sim(Coding::kBinary);
  sim.model().SetWord("D", 1, 7);
  sim.model().SetBit("L", 1, true);
  EXPECT_EQ(BinaryResponse(0, {}), Ask(sim, BinaryRequest(0x1002, 0, {0x01, 0x00})));
  EXPECT_EQ(BinaryResponse(0, {}), Ask(sim, BinaryRequest(0x1001, 0, {0x03, 0x00, 0x01, 0x00})));
  EXPECT_EQ(0, sim.model().Word("D", 1));
  EXPECT_TRUE(sim.model().Bit("L", 1)) << "clear mode 1 keeps the latched relays";
  // This run request arrives while the controller is already in RUN and is still accepted. Clear
  // mode 2 now turns off L1, which mode 1 had left on.
  EXPECT_EQ(BinaryResponse(0, {}), Ask(sim, BinaryRequest(0x1001, 0, {0x01, 0x00, 0x02, 0x00})));
  EXPECT_FALSE(sim.model().Bit("L", 1));
  EXPECT_EQ(BinaryResponse(0, {}), Ask(sim, BinaryRequest(0x1003, 0, {0x01, 0x00})));
  EXPECT_EQ(RunState::kPause, sim.model().runState());
  // The data is the same as in the accepted stop above. Subcommand 1 is the difference, and it is
  // answered with C103.
  EXPECT_EQ(BinaryResponse(0xC103, {}), Ask(sim, BinaryRequest(0x1002, 1, {0x01, 0x00})));
}

// The driver reads the clock by SM213 off, on, a read of SD210-SD213, SM213 off; it sets it by
// a write of SD210-SD213, SM210 off, on, off and a bit read of SM211.
TEST(SimClock, AsciiReadAndSetSequences) {
  Controller sim(Coding::kAscii);
  // The clock holds BCD bytes, so 0x24 stands for 24. The values differ from one another, so a
  // swapped pair would show in the read below.
  sim.model().SetClock({0x24, 0x12, 0x07, 0x09, 0x30, 0x45, 0x03});
  EXPECT_EQ(0, EndCodeOf(Ask(sim, AsciiRequest("1402", "0001",
                                               "01"
                                               "SM000213"
                                               "00"))));
  EXPECT_EQ(0, EndCodeOf(Ask(sim, AsciiRequest("1402", "0001",
                                               "01"
                                               "SM000213"
                                               "01"))));
  // Seven clock bytes are packed two to a word into SD210 to SD213. The seventh has no partner and
  // sits in the low byte of the last word, hence 0003.
  EXPECT_EQ(AsciiResponse("0000",
                          "2412"
                          "0709"
                          "3045"
                          "0003"),
            Ask(sim, AsciiRequest("0401", "0000",
                                  "SD000210"
                                  "0004")));
  EXPECT_EQ(0, EndCodeOf(Ask(sim, AsciiRequest("1402", "0001",
                                               "01"
                                               "SM000213"
                                               "00"))));

  // This writes the new time to the registers as 25-01, 31, 23:59:58 and a closing 2. The clock
  // itself is checked after the SM210 sequence that follows.
  EXPECT_EQ(0, EndCodeOf(Ask(sim, AsciiRequest("1401", "0000",
                                               "SD000210"
                                               "0004"
                                               "2501"
                                               "3123"
                                               "5958"
                                               "0002"))));
  for (const char* v : {"00", "01", "00"}) {
    // The std::string wrapper is needed because a string literal and a const char* cannot be
    // added. The data is a count of one bit, the device and the value.
    EXPECT_EQ(0, EndCodeOf(Ask(sim, AsciiRequest("1402", "0001",
                                                 std::string("01"
                                                             "SM000210") +
                                                     v))));
  }
  // A bit read answers one character per bit, so a single bit comes back as one digit without
  // padding. Here 0 means that the setting was taken.
  EXPECT_EQ(AsciiResponse("0000", "0"), Ask(sim, AsciiRequest("0401", "0001",
                                                              "SM000211"
                                                              "0001")));
  EXPECT_EQ(0x25, sim.model().clock().year);
  EXPECT_EQ(0x31, sim.model().clock().day);
  EXPECT_EQ(0x58, sim.model().clock().second);

  // The refused case repeats the SM210 sequence without looking at its responses. The refusal is
  // read from SM211, which now answers 1.
  sim.model().SetRefuseClockSetting(true);
  for (const char* v : {"00", "01", "00"})
    Ask(sim, AsciiRequest("1402", "0001",
                          std::string("01"
                                      "SM000210") +
                              v));
  EXPECT_EQ(AsciiResponse("0000", "1"), Ask(sim, AsciiRequest("0401", "0001",
                                                              "SM000211"
                                                              "0001")));
}

TEST(SimBufferMemory, AsciiAndBinaryReadWrite) {
  Controller ascii(Coding::kAscii);
  // The data is an eight-digit address, a count in words and the words themselves. With address
  // 100 and count 2, 1234 goes to 0x100 and ABCD to 0x101.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(ascii, AsciiRequest("1613", "0000",
                                                               "00000100"
                                                               "0002"
                                                               "1234"
                                                               "ABCD")));
  EXPECT_EQ(0xABCD, ascii.model().BufferWord(0x101));
  EXPECT_EQ(AsciiResponse("0000", "1234ABCD"), Ask(ascii, AsciiRequest("0613", "0000",
                                                                       "00000100"
                                                                       "0002")));
  // The range check must cover the whole access and not just its start: two words from FFFF also
  // need 10000, and the answer is C10B.
  EXPECT_EQ(AsciiResponse("C10B", ""), Ask(ascii, AsciiRequest("0613", "0000",
                                                               "0000FFFF"
                                                               "0002")));
  // One word at FFFFFFFF guards against 32-bit wraparound. Address plus count would come to 0
  // there, and a check on that sum would let the write through.
  EXPECT_EQ(AsciiResponse("C10B", ""), Ask(ascii, AsciiRequest("1613", "0000",
                                                               "FFFFFFFF"
                                                               "0001"
                                                               "0000")));
  EXPECT_EQ(AsciiResponse("C106", ""), Ask(ascii, AsciiRequest("0613", "0000",
                                                               "00000000"
                                                               "0000")));
  // Buffer memory has no device code in its request, yet the log files the access under the code
  // BM, as the first entry of the record's device list.
  EXPECT_EQ("BM", ascii.log().back().devices[0].code);

  Controller binary(Coding::kBinary);
  // The same access in binary: address 00 01 00 00 is 0x100 with the low byte first, count 01 00
  // is one word, and 34 12 is the word 0x1234.
  EXPECT_EQ(BinaryResponse(0, {}),
            Ask(binary, BinaryRequest(0x1613, 0, {0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x34, 0x12})));
  EXPECT_EQ(BinaryResponse(0, {0x34, 0x12}),
            Ask(binary, BinaryRequest(0x0613, 0, {0x00, 0x01, 0x00, 0x00, 0x01, 0x00})));
}

TEST(SimModuleBuffer, AsciiAndBinaryReadWritePerModule) {
  Controller ascii(Coding::kAscii);
  // Unlike buffer memory, this count is in bytes, and a module number follows it. Three bytes from
  // 0x10 in module 2 put 0B at 0x11.
  EXPECT_EQ(AsciiResponse("0000", ""), Ask(ascii, AsciiRequest("1601", "0000",
                                                               "00000010"
                                                               "0003"
                                                               "0002"
                                                               "0A0B0C")));
  EXPECT_EQ(0x0B, ascii.model().ModuleByte(2, 0x11));
  // The same address in module 1 still reads 0, so the modules do not share one buffer.
  EXPECT_EQ(0, ascii.model().ModuleByte(1, 0x11));
  EXPECT_EQ(AsciiResponse("0000", "0A0B"), Ask(ascii, AsciiRequest("0601", "0000",
                                                                   "00000010"
                                                                   "0002"
                                                                   "0002")));
  EXPECT_EQ(2, ascii.log().back().module);
  // Two bytes from 1FFFF would also need 20000, so the request is refused with C10B, like the
  // buffer memory read that ran past its end.
  EXPECT_EQ(AsciiResponse("C10B", ""), Ask(ascii, AsciiRequest("0601", "0000",
                                                               "0001FFFF"
                                                               "0002"
                                                               "0002")));

  Controller binary(Coding::kBinary);
  EXPECT_EQ(
      BinaryResponse(0, {}),
      Ask(binary, BinaryRequest(0x1601, 0, {0x10, 0x00, 0x00, 0x00, 0x02, 0x00, 0x05, 0x00, 0xAA, 0xBB})));
  EXPECT_EQ(BinaryResponse(0, {0xAA, 0xBB}),
            Ask(binary, BinaryRequest(0x0601, 0, {0x10, 0x00, 0x00, 0x00, 0x02, 0x00, 0x05, 0x00})));
  // The count announces two bytes but one follows. The mismatch is answered with C100 rather than
  // carried out for the byte that did arrive.
  EXPECT_EQ(BinaryResponse(0xC100, {}),
            Ask(binary, BinaryRequest(0x1601, 0, {0x10, 0x00, 0x00, 0x00, 0x02, 0x00, 0x05, 0x00, 0xAA})));
}

}  // namespace
