// The model's views of device memory and its special devices.
#include <gtest/gtest.h>

#include "lx36sim/controller.h"
#include "sim_requests.h"

namespace {

using lx36sim::ClockData;
using lx36sim::Model;

// Exercises the Model directly, without frames or sockets: its bit and word views of the same
// memory, its range limits, the special devices that act when written, and the clock arithmetic
// and end code table beside it. Each test builds its own Model, so no state passes between them.
// The special relays work on a change from off to on, so the clock tests prepare the SD words or
// the clock first and switch the SM bit last.
TEST(SimModel, BitAndWordViewsAgree) {
  Model m;
  EXPECT_TRUE(m.SetWord("M*", 3, 0x8001));
  EXPECT_TRUE(m.Bit("M", 3));
  EXPECT_FALSE(m.Bit("M", 4));
  EXPECT_TRUE(m.Bit("M ", 18));
  // The word view may start at any bit. 0x8001 at M3 switched on M3 and M18; seen from M4, M3
  // drops out and M18 is bit 14, hence 0x4000.
  EXPECT_EQ(0x4000, m.Word("M", 4));
  EXPECT_TRUE(m.SetBit("DX", 0x10, true)) << "DX reaches the memory of X";
  EXPECT_TRUE(m.Bit("X*", 0x10));
  // Consecutive words of a bit device lie 16 points apart: X10 to X1F, then X20 to X2F.
  EXPECT_EQ((std::vector<uint16_t>{0x0001, 0x0000}), m.Words("X", 0x10, 2));
}

TEST(SimModel, UnknownDevicesAndRangesAreRefused) {
  Model m;
  EXPECT_FALSE(m.SetWord("QQ", 0, 1));
  // The last D is 32767.
  EXPECT_FALSE(m.SetWord("D", 32768, 1));
  EXPECT_FALSE(m.SetWord("M", 32760, 1)) << "a word at M32760 would need bits up to M32775";
  EXPECT_FALSE(m.SetBit("D", 0, true)) << "a word device has no bit view here";
  // A read out of range answers 0 instead of failing, so a caller cannot tell it from a stored 0.
  // Z19 is the last one.
  EXPECT_EQ(0, m.Word("Z", 20));
  EXPECT_TRUE(m.SetWord("Z", 19, 7));
}

TEST(SimModel, SpecialDevicesStartAsTheControllerReportsThem) {
  Model m;
  EXPECT_TRUE(m.Bit("SM", 400));
  // The write is ignored, as the next check shows.
  m.SetBit("SM", 400, false);
  EXPECT_TRUE(m.Bit("SM", 400));
  // The run state sits in the low four bits; the mask keeps the rest of the word out of the
  // comparison.
  EXPECT_EQ(lx36sim::kStatusRun, m.Word("SD", 203) & 0xF);
  m.SetRunState(lx36sim::RunState::kPause);
  EXPECT_EQ(lx36sim::kStatusPause, m.Word("SD", 203) & 0xF);
  EXPECT_NE(0, m.Word("SD", 520));
}

TEST(SimModel, Sm213RisingLatchesTheClockIntoSd210To213) {
  Model m;
  m.SetClock(ClockData{0x24, 0x12, 0x07, 0x09, 0x30, 0x45, 0x03});
  // Put off first so that the later write is a real change from off to on.
  m.SetBit("SM", 213, false);
  // The clock is already set, yet SD210 stays 0: the registers are filled by the latch and do not
  // follow the clock.
  EXPECT_EQ(0, m.Word("SD", 210));
  m.SetBit("SM", 213, true);
  EXPECT_EQ((std::vector<uint16_t>{0x2412, 0x0709, 0x3045, 0x0003}), m.Words("SD", 210, 4));
}

TEST(SimModel, Sm210PulseSetsTheClockOrReportsRefusalInSm211) {
  struct Case {
    std::vector<uint16_t> words;
    bool refused;
  };
  // The words pack two BCD fields each: 0x2603 is year 26, month 3, 0x1523 is day 15, hour 23, and
  // 0x5959 is minute and second. The last word is the day of the week, 0 to 6. 0x5A fails because
  // A is not a decimal digit.
  const Case cases[] = {
      {{0x2603, 0x1523, 0x5959, 0x0006}, false}, {{0x2613, 0x1523, 0x5959, 0x0006}, true},  // month 13
      {{0x2603, 0x1524, 0x5959, 0x0006}, true},                                             // hour 24
      {{0x2603, 0x1523, 0x5A00, 0x0006}, true},                                             // not BCD
      {{0x2603, 0x1523, 0x5959, 0x0007}, true},                                             // day of week 7
  };
  for (const Case& c : cases) {
    Model m;
    ClockData before = m.clock();
    m.SetWords("SD", 210, c.words);
    m.SetBit("SM", 210, false);
    m.SetBit("SM", 210, true);
    EXPECT_EQ(c.refused, m.Bit("SM", 211)) << std::hex << c.words[0] << c.words[1] << c.words[2];
    // A refused setting must leave the clock alone, so the month is compared with the one read
    // before the attempt.
    EXPECT_EQ(c.refused ? before.month : 0x03, m.clock().month);
  }
  Model m;
  m.SetRefuseClockSetting(true);
  // The same words were accepted in the first case above, so the refusal can only come from the
  // switch.
  m.SetWords("SD", 210, {0x2603, 0x1523, 0x5959, 0x0006});
  m.SetBit("SM", 210, true);
  EXPECT_TRUE(m.Bit("SM", 211));
}

// The clock runs on from what was set: across midnight, a month's end, a leap day and a year.
TEST(SimModel, TheClockMovesOnAcrossTheCalendar) {
  struct Case {
    ClockData start;
    int64_t seconds;
    ClockData expected;
  };
  // Fields are BCD, so 59 seconds is 0x59. The day of the week wraps from 6 to 0, and year 99 to
  // 00. 365 days are 52 weeks and one day, which moves day 0 to 1. A start that is no valid time,
  // such as month 13, comes back unchanged.
  const Case cases[] = {
      {{0x26, 0x01, 0x01, 0x00, 0x00, 0x00, 0x04}, 61, {0x26, 0x01, 0x01, 0x00, 0x01, 0x01, 0x04}},
      {{0x26, 0x01, 0x31, 0x23, 0x59, 0x59, 0x06}, 1, {0x26, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00}},
      {{0x28, 0x02, 0x28, 0x23, 0x59, 0x30, 0x01}, 30, {0x28, 0x02, 0x29, 0x00, 0x00, 0x00, 0x02}},
      {{0x99, 0x12, 0x31, 0x23, 0x59, 0x59, 0x05}, 1, {0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x06}},
      {{0x26, 0x03, 0x01, 0x12, 0x00, 0x00, 0x00},
       int64_t{86400} * 365,
       {0x27, 0x03, 0x01, 0x12, 0x00, 0x00, 0x01}},
      {{0x26, 0x13, 0x01, 0x00, 0x00, 0x00, 0x00}, 5, {0x26, 0x13, 0x01, 0x00, 0x00, 0x00, 0x00}},  // no time
  };
  for (const Case& c : cases) {
    ClockData got = lx36sim::ClockAfter(c.start, c.seconds);
    // Both arrays must list the fields in the same order, since the loop compares them by index
    // and reports that index.
    const uint8_t want[] = {c.expected.year,   c.expected.month,  c.expected.day,      c.expected.hour,
                            c.expected.minute, c.expected.second, c.expected.dayOfWeek};
    const uint8_t have[] = {got.year, got.month, got.day, got.hour, got.minute, got.second, got.dayOfWeek};
    for (size_t i = 0; i < sizeof(want); ++i) {
      EXPECT_EQ(want[i], have[i]) << "field " << i << " after " << c.seconds << " s from 20" << std::hex
                                  << int(c.start.year) << "-" << int(c.start.month) << "-"
                                  << int(c.start.day);
    }
  }
}

TEST(SimModel, TheHostClockIsATimeTheControllerAccepts) {
  Model m;
  ClockData host = lx36sim::HostClock();
  // Host fields are packed as the registers expect them: year 0x26 and month 0x03 become 0x2603. A
  // plain binary value such as 0x1A would be refused as not BCD.
  m.SetWords(
      "SD", 210,
      {static_cast<uint16_t>(host.year << 8 | host.month), static_cast<uint16_t>(host.day << 8 | host.hour),
       static_cast<uint16_t>(host.minute << 8 | host.second), host.dayOfWeek});
  m.SetBit("SM", 210, true);
  EXPECT_FALSE(m.Bit("SM", 211));
}

TEST(SimModel, BufferMemoryAndModuleBuffersStayInRange) {
  Model m;
  EXPECT_TRUE(m.SetBufferWord(0xFFFF, 9));
  EXPECT_FALSE(m.SetBufferWord(0x10000, 9));
  EXPECT_EQ(9, m.BufferWord(0xFFFF));
  EXPECT_TRUE(m.SetModuleByte(3, 10, 0x55));
  EXPECT_EQ(0x55, m.ModuleByte(3, 10));
  // Modules have separate buffers: the byte written to module 3 does not show in module 4.
  EXPECT_EQ(0, m.ModuleByte(4, 10));
  // Offsets start at 0, so the size itself is the first one out of range.
  EXPECT_FALSE(m.SetModuleByte(3, lx36sim::kModuleBufferBytes, 1));
}

TEST(SimModel, EndCodeTableNamesEveryCode) {
  size_t count = 0;
  const lx36sim::EndCodeInfo* table = lx36sim::EndCodeTable(&count);
  // An empty table would let the loop pass without checking anything.
  ASSERT_GT(count, 0u);
  for (size_t i = 0; i < count; ++i) {
    // Looking the code up again also catches two entries that share a code under different names.
    EXPECT_STREQ(table[i].name, lx36sim::EndCodeName(table[i].code));
    EXPECT_NE(nullptr, table[i].meaning);
  }
  EXPECT_STREQ("kEndFileNotFound", lx36sim::EndCodeName(0x4022));
  // An unknown code yields a null pointer, so callers must test the result before printing it.
  EXPECT_EQ(nullptr, lx36sim::EndCodeName(0x1234));
}

}  // namespace
