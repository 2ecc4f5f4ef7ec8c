// ClockDataRead and ClockDataWrite through the exported entries: the exact sequence of device
// requests (SM213 pulse around the read, SM210 pulse and SM211 check after the write) in both
// codings, the byte coding of the record, and the simulated controller's clock.
#include <gtest/gtest.h>

#include "controller_frames.h"
#include "fixtures/unit_harness.h"
#include "lx36sim/controller.h"

namespace lx36test {
namespace {

// SM213, SM210 (bit devices, code 0x91) and SM211; SD210 (word device, code 0xA9).
std::vector<uint8_t> BitWrite(bool binary, const char* ascii, uint8_t number, uint8_t value) {
  // The one device is written in both codings: ASCII spells out count, name and state, while
  // binary has the count, a three-byte number with the low byte first, code 0x91 and the value.
  // Sm213(true, 1) gives 01 D5 00 00 91 01. The ASCII name and the binary number are separate
  // arguments, so a caller must keep them in step, and the one-byte number reaches only up to
  // device 255.
  return Request(binary, 0x1402, 0x0001, std::string("01") + ascii + (value != 0 ? "01" : "00"),
                 {0x01, number, 0x00, 0x00, 0x91, value});
}
// 0xD5 is 213: the ASCII form carries the number in decimal digits, the binary form as a plain
// integer.
std::vector<uint8_t> Sm213(bool binary, uint8_t value) { return BitWrite(binary, "SM000213", 0xD5, value); }
std::vector<uint8_t> Sm210(bool binary, uint8_t value) { return BitWrite(binary, "SM000210", 0xD2, value); }
std::vector<uint8_t> ClockWordsRead(bool binary) {
  // Four words from SD210 on, so SD210 to SD213 arrive in one answer. The binary count 04 00 has
  // its low byte first, like the device number before it.
  return Request(binary, 0x0401, 0x0000, "SD0002100004", {0xD2, 0x00, 0x00, 0xA9, 0x04, 0x00});
}
std::vector<uint8_t> Sm211Read(bool binary) {
  // Subcommand 0x0001 makes this a read in bit units, where the clock words above use 0x0000. It
  // asks for one point.
  return Request(binary, 0x0401, 0x0001, "SM0002110001", {0xD3, 0x00, 0x00, 0x91, 0x01, 0x00});
}

// Decoded fields are single bytes, so 0xEEEE cannot come out of a decoded answer. A field that
// still holds it was not written.
ClockRecord Untouched() { return ClockRecord{0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE}; }

// Four upper-case digits with leading zeros, as the ASCII coding sends a word. A uint16_t needs at
// most four digits and a terminator, which fit the buffer.
std::string Hex4(uint16_t word) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", word);
  return text;
}

// Runs each test once per coding against scripted answers. A test queues its answers in the order
// the operation will send its requests, then compares the frames that went out.
class TelkPair : public ::testing::TestWithParam<const char*> {
 protected:
  TelkPair() : h(UnitClassNamed(GetParam())), binary(h.unitClass.binary) {}
  // Opening happens here and not in the constructor because a fatal gtest assertion returns from
  // its function and may stand only in one that returns void.
  void SetUp() override { ASSERT_RC(0, h.Open()); }
  // Builds the same answer in both codings, so the tests need no branch of their own. The word
  // 0x2412 becomes the text "2412" and the bytes 12 24, low byte first.
  void QueueWords(const std::vector<uint16_t>& words) {
    std::string ascii;
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
      ascii += Hex4(w);
      bytes.push_back(static_cast<uint8_t>(w));
      bytes.push_back(static_cast<uint8_t>(w >> 8));
    }
    h.QueueAnswer(0, ascii, bytes);
  }
  // In a binary answer the state of a single point sits in the upper four bits, hence 0x10 for on.
  // The bit writes above carry a plain 1 instead.
  void QueueBit(bool on) { h.QueueAnswer(0, on ? "1" : "0", {static_cast<uint8_t>(on ? 0x10 : 0x00)}); }
  // The constructor reads h.unitClass to set binary. Members are built in the order of
  // declaration, so h has to stay first.
  Harness h;
  bool binary;
};
INSTANTIATE_TEST_SUITE_P(Telk, TelkPair, ::testing::Values("Telk", "BinaryTelk"));

// Each field is the controller's byte as it stands; the day of week keeps its low 4 bits.
struct ReadCase {
  std::vector<uint16_t> words;
  ClockRecord expected;
};
// The fields run year, month, day, day of week, hour, minute, second, but the day of week comes
// from the last word. In the first case 0x2412 gives 0x24 and 0x12, 0x0709 gives day 0x07 and hour
// 0x09, and 0x3045 gives minute and second. The second case shows that bytes such as 0xFF pass
// without a range check, and that 0x00F6 is cut to 6.
const ReadCase kReadCases[] = {
    {{0x2412, 0x0709, 0x3045, 0x0003}, {0x24, 0x12, 0x07, 3, 0x09, 0x30, 0x45}},
    {{0xFF00, 0x00FF, 0x5959, 0x00F6}, {0xFF, 0x00, 0x00, 6, 0xFF, 0x59, 0x59}},
};

TEST_P(TelkPair, ReadPulsesSm213AroundTheWordReadAndDecodesBytes) {
  for (const ReadCase& c : kReadCases) {
    // Clearing the log lets Sent(0) mean the first request of this case, and the new
    // StatusInitialize restarts the count so that 100 is earned again each time.
    FixturePortClearLog(h.port);
    StatusInitialize(h.unit, 0);
    // The two empty answers belong to the SM213 writes of 0 and 1, the words to the read, and the
    // last empty one to the final reset.
    h.QueueAnswer(0);
    h.QueueAnswer(0);
    QueueWords(c.words);
    h.QueueAnswer(0);
    ClockRecord clock = Untouched();
    ASSERT_RC(0, ClockDataRead(h.unit, &clock));
    ASSERT_EQ(4, h.SentCount());
    EXPECT_EQ(Sm213(binary, 0), h.Sent(0));
    EXPECT_EQ(Sm213(binary, 1), h.Sent(1));
    EXPECT_EQ(ClockWordsRead(binary), h.Sent(2));
    EXPECT_EQ(Sm213(binary, 0), h.Sent(3));
    // Steps through the record as seven adjacent 16-bit fields starting at year. Adding, moving or
    // widening a field in ClockRecord would break this loop.
    const uint16_t* got = &clock.year;
    const uint16_t* want = &c.expected.year;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(want[i], got[i]) << "field " << i;
    EXPECT_EQ(100, h.Status().progressPercent);
  }
}

// Until StatusInitialize turns progress counting on, a finished read or write leaves it at 0.
TEST_P(TelkPair, ProgressStaysUntouchedUntilCounted) {
  h.QueueAnswer(0);
  h.QueueAnswer(0);
  QueueWords(kReadCases[0].words);
  h.QueueAnswer(0);
  ClockRecord clock = Untouched();
  ASSERT_RC(0, ClockDataRead(h.unit, &clock));
  // A write takes five answers: one for the word write, three for the SM210 pulse of 0, 1, 0, and
  // the bit read from SM211.
  for (int i = 0; i < 4; ++i) h.QueueAnswer(0);
  QueueBit(false);
  ASSERT_RC(0, ClockDataWrite(h.unit, &clock, 0, 0));
  EXPECT_EQ(0, h.Status().progressPercent);
}

TEST_P(TelkPair, FailedReadStopsAtOnceAndLeavesTheRecord) {
  h.QueueAnswer(0);
  h.QueueAnswer(0);
  // The third answer belongs to the word read, so both SM213 writes have already succeeded when
  // the error arrives.
  h.QueueAnswer(0x4A5B);
  ClockRecord clock = Untouched();
  // The controller's end code is reported as an offset from EndCodeBase.
  EXPECT_RC(EndCodeBase + 0x4A5B, ClockDataRead(h.unit, &clock));
  // SM213 stays set: no reset request follows the failed read.
  EXPECT_EQ(3, h.SentCount());
  EXPECT_EQ(0xEEEE, clock.year);
  EXPECT_EQ(0xEEEE, clock.dayOfWeek);
  EXPECT_EQ(0xEEEE, clock.second);

  // Now the very first SM213 write is refused, and neither the set request nor the word read
  // follows.
  FixturePortClearLog(h.port);
  h.QueueAnswer(0x0055);
  EXPECT_RC(EndCodeBase + 0x0055, ClockDataRead(h.unit, &clock));
  EXPECT_EQ(1, h.SentCount());
}

TEST_P(TelkPair, WriteSendsLowBytesThenPulsesSm210AndChecksSm211) {
  StatusInitialize(h.unit, 0);
  for (int i = 0; i < 4; ++i) h.QueueAnswer(0);
  QueueBit(false);
  // High bytes are dropped: year 0x0124 goes out as 0x24, day of week 0x0105 as 0x0005.
  const ClockRecord clock{0x0124, 0x0312, 0x0207, 0x0105, 0x1109, 0x2230, 0x3345};
  ASSERT_RC(0, ClockDataWrite(h.unit, &clock, 0, 0));
  ASSERT_EQ(5, h.SentCount());
  // The bytes are paired as in the read: year and month, day and hour, minute and second, then the
  // day of week alone. Month 0x0312 keeps 0x12 and makes 0x2412 with the year, sent as 12 24 in
  // binary.
  EXPECT_EQ(Request(binary, 0x1401, 0x0000,
                    "SD0002100004"
                    "2412"
                    "0709"
                    "3045"
                    "0005",
                    {0xD2, 0x00, 0x00, 0xA9, 0x04, 0x00, 0x12, 0x24, 0x09, 0x07, 0x45, 0x30, 0x05, 0x00}),
            h.Sent(0));
  EXPECT_EQ(Sm210(binary, 0), h.Sent(1));
  EXPECT_EQ(Sm210(binary, 1), h.Sent(2));
  EXPECT_EQ(Sm210(binary, 0), h.Sent(3));
  EXPECT_EQ(Sm211Read(binary), h.Sent(4));
  EXPECT_EQ(100, h.Status().progressPercent);
}

// All five requests are answered with end code 0, so the refusal shows up only as the bit read
// back from SM211, which turns into ErrClockSetRefused.
TEST_P(TelkPair, RefusedTimeIsSeenOnlyInSm211AfterTheWholePulse) {
  for (int i = 0; i < 4; ++i) h.QueueAnswer(0);
  QueueBit(true);
  // Month 0x13, day 0x40 and hour 0x25 are no valid time, yet all five requests go out: the
  // operation leaves judging the values to the controller.
  const ClockRecord clock{0x26, 0x13, 0x40, 0x09, 0x25, 0x61, 0x61};
  EXPECT_RC(ErrClockSetRefused, ClockDataWrite(h.unit, &clock, 0, 0));
  EXPECT_EQ(5, h.SentCount());
  EXPECT_EQ(Sm210(binary, 1), h.Sent(2));
}

TEST_P(TelkPair, WriteRefusesNonZeroArgumentBeforeSending) {
  const ClockRecord clock{0x26, 0x01, 0x01, 0x04, 0x00, 0x00, 0x00};
  EXPECT_RC(ErrReservedNonZero, ClockDataWrite(h.unit, &clock, 1, 0));
  EXPECT_RC(ErrReservedNonZero, ClockDataWrite(h.unit, &clock, -1, 0));
  // The low half of this argument is 0x8000, so it counts as non-zero even though the value would
  // be negative as a 16-bit number.
  EXPECT_RC(ErrReservedNonZero, ClockDataWrite(h.unit, &clock, 0x10008000, 0));
  EXPECT_EQ(0, h.SentCount());
}

TEST_P(TelkPair, WriteReadsOnlyTheLowHalfOfTheReservedArgument) {
  for (int i = 0; i < 4; ++i) h.QueueAnswer(0);
  QueueBit(false);
  const ClockRecord clock{0x26, 0x01, 0x01, 0x04, 0x00, 0x00, 0x00};
  // The low 16 bits of 0x00010000 are zero, so the check passes and the whole sequence is sent.
  EXPECT_RC(0, ClockDataWrite(h.unit, &clock, 0x00010000, 0));
  EXPECT_EQ(5, h.SentCount());
}

TEST_P(TelkPair, WriteStopsAtTheFirstFailingRequest) {
  const ClockRecord clock{0x26, 0x01, 0x01, 0x04, 0x00, 0x00, 0x00};
  h.QueueAnswer(0);
  h.QueueAnswer(0);
  // The third request sets SM210 to 1. When it fails, neither the reset to 0 nor the SM211 check
  // follows.
  h.QueueAnswer(0x4A5B);
  EXPECT_RC(EndCodeBase + 0x4A5B, ClockDataWrite(h.unit, &clock, 0, 0));
  EXPECT_EQ(3, h.SentCount());
}

// Same unit classes, but the simulated controller answers, so these tests check the effect on its
// clock rather than exact bytes.
class TelkPairOnSimulator : public ::testing::TestWithParam<const char*> {
 protected:
  // The simulator must speak the coding of the unit, so sim is built from h.unitClass and has to
  // be declared after h. It is connected before SetUp opens the unit.
  TelkPairOnSimulator()
      : h(UnitClassNamed(GetParam())),
        sim(h.unitClass.binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii) {
    h.UseSimulator(sim);
  }
  void SetUp() override { ASSERT_RC(0, h.Open()); }
  Harness h;
  lx36sim::Controller sim;
};
INSTANTIATE_TEST_SUITE_P(Telk, TelkPairOnSimulator, ::testing::Values("Telk", "BinaryTelk"));

TEST_P(TelkPairOnSimulator, SetTimeReadsBack) {
  const ClockRecord set{0x27, 0x02, 0x28, 0x06, 0x23, 0x59, 0x58};
  ASSERT_RC(0, ClockDataWrite(h.unit, &set, 0, 0));
  // Looking into the model as well as reading back matters: if write and read swapped the same two
  // fields, the round trip alone would still succeed.
  const lx36sim::ClockData& kept = sim.model().clock();
  EXPECT_EQ(0x27, kept.year);
  EXPECT_EQ(0x58, kept.second);
  EXPECT_EQ(0x06, kept.dayOfWeek);
  ClockRecord got = Untouched();
  ASSERT_RC(0, ClockDataRead(h.unit, &got));
  EXPECT_EQ(0x27, got.year);
  EXPECT_EQ(0x02, got.month);
  EXPECT_EQ(0x28, got.day);
  EXPECT_EQ(0x06, got.dayOfWeek);
  EXPECT_EQ(0x23, got.hour);
  EXPECT_EQ(0x59, got.minute);
  EXPECT_EQ(0x58, got.second);
}

TEST_P(TelkPairOnSimulator, RefusingControllerStillGetsTheSm210Pulse) {
  sim.model().SetRefuseClockSetting(true);
  const ClockRecord set{0x27, 0x02, 0x28, 0x06, 0x23, 0x59, 0x58};
  EXPECT_RC(ErrClockSetRefused, ClockDataWrite(h.unit, &set, 0, 0));
  const std::vector<lx36sim::RequestRecord>& log = sim.log();
  ASSERT_EQ(5u, log.size());
  EXPECT_EQ(0x1401, log[0].command);
  // Entry 0 is the word write, entries 1 to 3 are the SM210 pulse and entry 4 is the SM211 check.
  for (size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(0x1402, log[i].command);
    EXPECT_EQ(0x0001, log[i].subcommand);
    ASSERT_EQ(1u, log[i].devices.size());
    EXPECT_EQ("SM", log[i].devices[0].code);
    EXPECT_EQ(210u, log[i].devices[0].number);
  }
  EXPECT_EQ(0x0401, log[4].command);
  EXPECT_EQ(0x0001, log[4].subcommand);
  EXPECT_EQ(211u, log[4].devices[0].number);
  // The refused year must not have reached the model's clock.
  EXPECT_NE(0x27, sim.model().clock().year);
}

// Only the Telk pair keeps a clock; the others answer unsupported without a request.
class WithoutClock : public ::testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Others, WithoutClock,
                         ::testing::Values("Vora", "BinaryVora", "NLK60", "BinaryNLK60"));

TEST_P(WithoutClock, AnswersUnsupported) {
  Harness h(UnitClassNamed(GetParam()));
  // The unit is opened first, so ErrUnsupported comes from the class and not from a missing
  // connection.
  ASSERT_RC(0, h.Open());
  ClockRecord clock = Untouched();
  EXPECT_RC(ErrUnsupported, ClockDataRead(h.unit, &clock));
  EXPECT_RC(ErrUnsupported, ClockDataWrite(h.unit, &clock, 0, 0));
  EXPECT_EQ(0, h.SentCount());
  EXPECT_EQ(0xEEEE, clock.year);
}

}  // namespace
}  // namespace lx36test
