// DeviceRead, DeviceWrite, DeviceMemoryRead and DeviceMemoryWrite through the exported entries,
// against the simulated controller in the coding of each class, and against scripted answers
// where the frame sizes matter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_test_support.h"

namespace lx36test {
namespace {

// These two numbers select which limit FixtureCpuSetLimit changes, for reads or for writes. They
// are not limits themselves; the number of words is the second argument of that call.
constexpr int32_t kReadLimit = 3;
constexpr int32_t kWriteLimit = 4;

// Consecutive values make each word show its own position, so a part that lands at the wrong
// offset is visible at once. Values wrap at 16 bits.
std::vector<uint16_t> Pattern(uint16_t first, size_t count) {
  std::vector<uint16_t> words(count);
  for (size_t i = 0; i < count; ++i) words[i] = static_cast<uint16_t>(first + i);
  return words;
}

// Runs each test for every unit class against a simulator. h is only a reference to the harness
// inside unit, so unit must be declared first.
class EveryClass : public ::testing::TestWithParam<UnitClass> {
 protected:
  EveryClass() : unit(GetParam()), h(unit.h) {}
  SimulatedUnit unit;
  Harness& h;
};
INSTANTIATE_TEST_SUITE_P(Device, EveryClass, ::testing::ValuesIn(kUnitClasses), UnitClassName());

// A run is sent end first: the first request covers the last `limit` words, each next one the
// words before, the final one what remains from the start.
struct RunCase {
  // The strings in reads have the form command/subcommand, device, colon, number of words, in the
  // order of sending.
  int32_t count;
  uint16_t limit;
  std::vector<std::string> reads;
};

// With 10 words and a limit of 4 the parts start at offsets 6, 2 and 0, so the short part comes
// last and holds the start of the run. Each part must still land at its own offset in the caller's
// buffer.
TEST_P(EveryClass, RunsAreSentEndFirstAndLandInPlace) {
  const RunCase cases[] = {
      {10, 4, {"0401/0000 D*106:4", "0401/0000 D*102:4", "0401/0000 D*100:2"}},
      {8, 4, {"0401/0000 D*104:4", "0401/0000 D*100:4"}},
      {3, 4, {"0401/0000 D*100:3"}},
      {1, 1, {"0401/0000 D*100:1"}},
  };
  ASSERT_TRUE(unit.sim.model().SetWords("D*", 100, Pattern(0x1000, 10)));
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.count);
    FixtureCpuSetLimit(kReadLimit, c.limit);
    // One word more than the run keeps its filler, which shows that no part writes beyond the
    // count.
    std::vector<uint16_t> values(c.count + 1, 0xEEEE);
    int32_t countOut = -1;
    const CString name("D100");
    ASSERT_RC(0, DeviceRead(h.unit, &name, c.count, &countOut, values.data()));
    EXPECT_EQ(c.count, countOut);
    // The cases share one simulator, so this comparison relies on Requests returning only what was
    // sent since it was last asked.
    EXPECT_EQ(c.reads, unit.Requests());
    std::vector<uint16_t> expected = Pattern(0x1000, c.count);
    expected.push_back(0xEEEE);
    EXPECT_EQ(expected, values);
  }
}

TEST_P(EveryClass, WritesAreSentEndFirstFromTheirPlace) {
  FixtureCpuSetLimit(kWriteLimit, 4);
  const std::vector<uint16_t> values = Pattern(0x2000, 10);
  int32_t countOut = -1;
  const CString name("D200");
  ASSERT_RC(0, DeviceWrite(h.unit, &name, 10, &countOut, values.data()));
  EXPECT_EQ(10, countOut);
  EXPECT_EQ((std::vector<std::string>{"1401/0000 D*206:4", "1401/0000 D*202:4", "1401/0000 D*200:2"}),
            unit.Requests());
  EXPECT_EQ(values, unit.sim.model().Words("D*", 200, 10));
  // The word after the run is still 0, so the first request, which covers the end, did not reach
  // too far.
  EXPECT_EQ(0, unit.sim.model().Word("D*", 210));
}

// Ten words with a limit of 4 make three requests. The watcher sits in front of the simulator and
// notes the percentage as each request arrives: 0, then 1 of 3 as 33, then 2 of 3 as 66, rounded
// down. The 100 appears only after the last answer.
TEST_P(EveryClass, ProgressCountsTheRequestsOfTheRun) {
  ProgressWatcher watcher{&h, &unit.sim, {}};
  h.UseSimulator(watcher);
  FixtureCpuSetLimit(kReadLimit, 4);
  StatusInitialize(h.unit, 0);
  std::vector<uint16_t> values(10);
  int32_t countOut = 0;
  const CString name("W0");
  ASSERT_RC(0, DeviceRead(h.unit, &name, 10, &countOut, values.data()));
  EXPECT_EQ((std::vector<int32_t>{0, 33, 66}), watcher.percents);
  EXPECT_EQ(100, h.Status().progressPercent);
}

// The first request has already filled the last four words when the second is refused. Those words
// stay, the first six keep their filler and the third request is not sent, so after an error a
// buffer can be partly filled.
TEST_P(EveryClass, FailedRequestKeepsWhatEarlierRequestsRead) {
  FixtureCpuSetLimit(kReadLimit, 4);
  ASSERT_TRUE(unit.sim.model().SetWords("D*", 0, Pattern(0x3000, 10)));
  unit.sim.faults().EndCodeOnRequest(2, 0x4A5B);
  std::vector<uint16_t> values(10, 0xEEEE);
  int32_t countOut = 0;
  const CString name("D0");
  EXPECT_RC(EndCodeBase + 0x4A5B, DeviceRead(h.unit, &name, 10, &countOut, values.data()));
  EXPECT_EQ(2u, unit.sim.log().size());
  const std::vector<uint16_t> expected = {0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE, 0xEEEE,
                                          0xEEEE, 0x3006, 0x3007, 0x3008, 0x3009};
  EXPECT_EQ(expected, values);
}

// Refusals before anything is sent; countOut is written first in every case, except that the
// network module checks the name before it runs the operation.
struct RefusalCase {
  // The same row is used for a read and a write, and both must give the expected code.
  const char* label;
  const char* name;
  int32_t count;
  uint16_t limit;
  uint32_t expected;
};

// Covers what is wrong with a run as a whole. The overridden names let the fixture report device
// numbers that would be awkward to reach with a real name.
TEST_P(EveryClass, RunsThatCannotBeSentAreRefusedBeforeSending) {
  FixtureCpuOverrideName("D-1", "D*", -1, 2, 10);
  FixtureCpuOverrideName("DTOP", "D*", 0x7FFFFFF0, 2, 10);
  FixtureCpuFailName("D7", 0x01234567);
  const RefusalCase cases[] = {
      {"count 0", "D0", 0, 4, ErrSizeInvalid},
      {"negative count", "D0", -3, 4, ErrSizeInvalid},
      {"limit 0", "D0", 10, 0, ErrSizeInvalid},
      {"negative device number", "D-1", 1, 4, ErrDeviceInvalid},
      {"last number beyond 32 bits", "DTOP", 17, 4, ErrSizeInvalid},
      {"name refused by the module", "D7", 1, 4, 0x01234567},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.label);
    FixtureCpuSetLimit(kReadLimit, c.limit);
    FixtureCpuSetLimit(kWriteLimit, c.limit);
    const CString name(c.name);
    // For the network module a name that fails its check ends the call earlier, so countOut keeps
    // -1. The other refusals behave alike in every class.
    const bool checkedFirst = h.unitClass.counterpart == Counterpart::kNLK60 && c.expected == 0x01234567;
    // Twenty words cover the largest count in the table, 17, so the buffer is big enough even if a
    // refusal were missed.
    std::vector<uint16_t> values(20, 0xEEEE);
    int32_t countOut = -1;
    EXPECT_RC(c.expected, DeviceRead(h.unit, &name, c.count, &countOut, values.data()));
    EXPECT_EQ(checkedFirst ? -1 : c.count, countOut);
    countOut = -1;
    EXPECT_RC(c.expected, DeviceWrite(h.unit, &name, c.count, &countOut, values.data()));
    EXPECT_EQ(checkedFirst ? -1 : c.count, countOut);
    EXPECT_EQ(std::vector<uint16_t>(20, 0xEEEE), values);
  }
  EXPECT_EQ(0, h.SentCount());
}

// The classes that read bit devices and file registers in blocks (the network module reads word
// devices only).
class ControllerClass : public EveryClass {};
INSTANTIATE_TEST_SUITE_P(Device, ControllerClass, ::testing::ValuesIn(ClassesWhere(OffersRandomAccess)),
                         UnitClassName());

// A word of a bit device holds 16 points, so one word further on is 0x10 higher in the device
// number. With three words and a limit of 2 the last two words start at X110, and the first word
// follows from X100.
TEST_P(ControllerClass, BitDeviceRunsCoverSixteenPointsPerWord) {
  FixtureCpuSetLimit(kReadLimit, 2);
  ASSERT_TRUE(unit.sim.model().SetWords("X*", 0x100, {0x1111, 0x2222, 0x3333}));
  std::vector<uint16_t> values(3);
  int32_t countOut = 0;
  const CString name("X100");
  ASSERT_RC(0, DeviceRead(h.unit, &name, 3, &countOut, values.data()));
  EXPECT_EQ((std::vector<std::string>{"0401/0000 X*110:2", "0401/0000 X*100:1"}), unit.Requests());
  EXPECT_EQ((std::vector<uint16_t>{0x1111, 0x2222, 0x3333}), values);
}

// File register runs end at or below serial 0xFE800; runs named by block ("R", "ER") stay in
// their block of 32768.
struct FileRegisterCase {
  // The expected value also fixes the traffic: 0 means exactly one request, anything else means
  // none.
  const char* name;
  int32_t count;
  uint32_t expected;
};

// R32760 with 8 words ends at 32767, the last register of its block; a ninth would cross into the
// next one. ZR7FF8 is serial number 32760 as well, but counts through all blocks, so 9 words are
// accepted. ZRFE7FF is the last serial number, so a second word is too many.
TEST_P(ControllerClass, FileRegisterRunsStayWithinTheirRange) {
  const FileRegisterCase cases[] = {
      {"ZRFE7FF", 1, 0},
      {"ZRFE7FF", 2, ErrSizeInvalid},
      {"R32760", 8, 0},
      {"R32760", 9, ErrSizeInvalid},
      {"r32760", 9, ErrSizeInvalid},
      {"ER1R32767", 1, 0},
      {"ER1R32767", 2, ErrSizeInvalid},
      {"ZR7FF8", 9, 0},
  };
  for (const FileRegisterCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(c.count));
    const CString name(c.name);
    std::vector<uint16_t> values(c.count);
    int32_t countOut = 0;
    EXPECT_RC(c.expected, DeviceRead(h.unit, &name, c.count, &countOut, values.data()));
    EXPECT_EQ(c.expected == 0 ? 1u : 0u, unit.sim.log().size());
    // The log is emptied by hand, since the check above counts all entries and must see only those
    // of the current case.
    unit.sim.ClearLog();
  }
}

// K4M0 groups bits by digits and D0.1 is one bit inside a word. Neither names a run of whole
// words, so reads and writes both refuse them.
TEST_P(ControllerClass, DigitSpecifiedDevicesAndBitsOfWordsAreRefused) {
  for (const char* text : {"K4M0", "D0.1"}) {
    SCOPED_TRACE(text);
    const CString name(text);
    uint16_t value = 0;
    int32_t countOut = 0;
    EXPECT_RC(ErrDeviceInvalid, DeviceRead(h.unit, &name, 1, &countOut, &value));
    EXPECT_RC(ErrDeviceInvalid, DeviceWrite(h.unit, &name, 1, &countOut, &value));
  }
  EXPECT_EQ(0, h.SentCount());
}

// A limit above what one frame carries is clipped to it: 504 words per ASCII read (response
// 22 + 4n <= 2040), 1014 per binary read (11 + 2n <= 2040), 533 per ASCII write (request
// 42 + 4n <= 2176), 1077 per binary write (21 + 2n <= 2176).
TEST(DeviceLimits, LimitsAboveTheFrameAreClippedToIt) {
  struct Case {
    const char* unitClass;
    bool write;
    int32_t count;
    std::vector<uint16_t> counts;
  };
  // At the limits the frames are nearly full: 22 + 4 * 504 is 2038, 11 + 2 * 1014 is 2039, 42 + 4
  // * 533 is 2174 and 21 + 2 * 1077 is 2175. One more word would pass the bound each time. The
  // second number in each list is what remains, such as 600 - 504 = 96.
  const Case cases[] = {
      {"Telk", false, 600, {504, 96}},
      {"BinaryTelk", false, 1100, {1014, 86}},
      {"Vora", true, 600, {533, 67}},
      {"BinaryVora", true, 1100, {1077, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitClass);
    Harness h(UnitClassNamed(c.unitClass));
    ASSERT_RC(0, h.Open());
    // The largest 16-bit value takes the module's own limit out of play, so only the frame size
    // can split the run.
    FixtureCpuSetLimit(kReadLimit, 0xFFFF);
    FixtureCpuSetLimit(kWriteLimit, 0xFFFF);
    for (uint16_t n : c.counts) {
      if (c.write) {
        h.QueueAnswer(0);
      } else {
        // A read answer must carry as many words as its request asked for, four digits each in
        // ASCII and two bytes each in binary. The answers are therefore queued in the order of the
        // expected parts.
        h.QueueAnswer(0, std::string(size_t{4} * n, '0'), std::vector<uint8_t>(size_t{2} * n));
      }
    }
    std::vector<uint16_t> values(c.count);
    int32_t countOut = 0;
    const CString name("D0");
    ASSERT_RC(0, c.write ? DeviceWrite(h.unit, &name, c.count, &countOut, values.data())
                         : DeviceRead(h.unit, &name, c.count, &countOut, values.data()));
    ASSERT_EQ(static_cast<int32_t>(c.counts.size()), h.SentCount());
    for (size_t i = 0; i < c.counts.size(); ++i) {
      const std::vector<uint8_t> frame = h.Sent(static_cast<int32_t>(i));
      // The word count stands at the end of the request header: bytes 19 and 20 in binary, low
      // byte first, and the four hex digits from position 38 in ASCII.
      const uint32_t n = h.unitClass.binary
                             ? frame[19] | (frame[20] << 8)
                             : std::stoul(std::string(frame.begin() + 38, frame.begin() + 42), nullptr, 16);
      EXPECT_EQ(c.counts[i], n);
    }
  }
}

// A port module may make the frame buffer smaller: limits follow what really fits it. With 100
// bytes an ASCII read carries 19 words (22 + 4n <= 100), a binary one 44 (11 + 2n <= 100); a
// monitor registration 8 entries in ASCII (34 + 8n <= 100), 19 in binary (21 + 4n <= 100).
TEST(DeviceLimits, LimitsFollowTheFrameBufferTheUnitHolds) {
  for (const char* name : {"Telk", "BinaryTelk"}) {
    SCOPED_TRACE(name);
    const UnitClass& unitClass = UnitClassNamed(name);
    lx36sim::Controller sim(unitClass.binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii);
    Harness h(unitClass);
    h.UseSimulator(sim);
    // The buffer size is used at opening, so setting it after Open would not shrink the buffer
    // this unit already holds.
    FixturePortSetOpenBufferSize(h.port, 100);
    ASSERT_RC(0, h.Open());
    FixtureCpuSetLimit(kReadLimit, 0xFFFF);
    std::vector<uint16_t> values(40);
    int32_t countOut = 0;
    const CString first("D0");
    ASSERT_RC(0, DeviceRead(h.unit, &first, 40, &countOut, values.data()));
    EXPECT_EQ(unitClass.binary ? 1 : 3, h.SentCount());
    int32_t limit = 0;
    int32_t other = 0;
    ASSERT_RC(0, DeviceMonitorRegistMaxGet(h.unit, &limit, &other));
    EXPECT_EQ(unitClass.binary ? 19 : 8, limit);
  }
}

// A unit that holds no frame buffer sends nothing and says so; asking the monitor limit needs no
// buffer.
TEST(DeviceLimits, UnitWithoutAFrameBufferIsNotOpen) {
  for (const UnitClass& unitClass : kUnitClasses) {
    SCOPED_TRACE(unitClass.name);
    Harness h(unitClass);
    const CString name("D0");
    uint16_t value = 0;
    int32_t countOut = 0;
    EXPECT_RC(ErrNotOpen, DeviceRead(h.unit, &name, 1, &countOut, &value));
    EXPECT_RC(ErrNotOpen, DeviceWrite(h.unit, &name, 1, &countOut, &value));
    if (OffersRandomAccess(unitClass)) {
      EXPECT_RC(ErrNotOpen, DeviceRandomRead(h.unit, &name, 1, 0, 0, 0, &value));
      const CString bit("D0.1");
      EXPECT_RC(ErrNotOpen, DeviceRandomWrite(h.unit, &bit, 1, &value));
    }
    if (OffersMonitor(unitClass)) {
      int32_t limit = 0;
      int32_t other = 0;
      EXPECT_RC(0, DeviceMonitorRegistMaxGet(h.unit, &limit, &other));
      // Without a buffer there is no frame size to clip to, and the limit reported is 96. The
      // smaller values above come from the 100-byte buffer.
      EXPECT_EQ(96, limit);
      const char* names[] = {"D0"};
      EXPECT_RC(ErrNotOpen, DeviceMonitorRegist(h.unit, names, &limit, 1));
    }
    EXPECT_EQ(0, h.SentCount());
  }
}

// ---- Block lists ----

std::vector<DeviceBlock> Blocks(std::initializer_list<std::pair<const char*, int32_t>> list) {
  // Turns name and count pairs into the block array the memory entries take. Counts are passed on
  // unchecked, so tests can also build blocks with a negative count.
  std::vector<DeviceBlock> blocks;
  for (const auto& item : list) {
    DeviceBlock block{};
    block.name = item.first;
    block.count = item.second;
    blocks.push_back(block);
  }
  return blocks;
}

// The end-first order applies inside each block, not across the list: D0 with 6 words is sent as
// D2 and then D0, and only then does W20 follow. The data of the second block starts at word 6 of
// the buffer, and the total is 9 words or 18 bytes.
TEST_P(EveryClass, BlockListsAreReadOneAfterTheOtherIntoOneBuffer) {
  FixtureCpuSetLimit(kReadLimit, 4);
  ASSERT_TRUE(unit.sim.model().SetWords("D*", 0, Pattern(0x100, 6)));
  ASSERT_TRUE(unit.sim.model().SetWords("W*", 0x20, Pattern(0x200, 3)));
  const std::vector<DeviceBlock> blocks = Blocks({{"D0", 6}, {"W20", 3}});
  int32_t totalBytes = -1;
  std::vector<uint16_t> values(10, 0xEEEE);
  ASSERT_RC(0, DeviceMemoryRead(h.unit, &totalBytes, 2, blocks.data(), values.data()));
  EXPECT_EQ(18, totalBytes);
  EXPECT_EQ((std::vector<std::string>{"0401/0000 D*2:4", "0401/0000 D*0:2", "0401/0000 W*20:3"}),
            unit.Requests());
  std::vector<uint16_t> expected = Pattern(0x100, 6);
  for (uint16_t w : Pattern(0x200, 3)) expected.push_back(w);
  expected.push_back(0xEEEE);
  EXPECT_EQ(expected, values);
}

// Five words from D10 go out as D11 with four words and then D10 with one. The values for W0 begin
// right after the five words of the first block.
TEST_P(EveryClass, BlockListsAreWrittenOneAfterTheOther) {
  FixtureCpuSetLimit(kWriteLimit, 4);
  const std::vector<DeviceBlock> blocks = Blocks({{"D10", 5}, {"W0", 2}});
  const std::vector<uint16_t> values = Pattern(0x500, 7);
  ASSERT_RC(0, DeviceMemoryWrite(h.unit, 2, blocks.data(), values.data()));
  EXPECT_EQ((std::vector<std::string>{"1401/0000 D*11:4", "1401/0000 D*10:1", "1401/0000 W*0:2"}),
            unit.Requests());
  EXPECT_EQ(Pattern(0x500, 5), unit.sim.model().Words("D*", 10, 5));
  EXPECT_EQ((std::vector<uint16_t>{0x505, 0x506}), unit.sim.model().Words("W*", 0, 2));
}

// A size query sends nothing but plans the requests of every block: a run that follows
// without a new StatusInitialize counts against that plan.
TEST_P(EveryClass, SizeQueryReportsBytesAndPlansEveryBlock) {
  // With a limit of 4 the block of 10 words needs three requests and the block of 5 needs two,
  // which makes the plan of five. The size is 15 words or 30 bytes.
  FixtureCpuSetLimit(kReadLimit, 4);
  StatusInitialize(h.unit, 0);
  const std::vector<DeviceBlock> blocks = Blocks({{"D0", 10}, {"D100", 5}});
  int32_t totalBytes = -1;
  // The null buffer is what turns the call into a size query.
  ASSERT_RC(0, DeviceMemoryRead(h.unit, &totalBytes, 2, blocks.data(), nullptr));
  EXPECT_EQ(30, totalBytes);
  EXPECT_EQ(0, h.SentCount());
  std::vector<uint16_t> values(10);
  int32_t countOut = 0;
  ASSERT_RC(0, DeviceRead(h.unit, &blocks[0].name, 10, &countOut, values.data()));
  EXPECT_EQ(60, h.Status().progressPercent);  // 3 of the 5 requests planned
}

// The first block takes two requests and the second takes one. The percentages 0, 33 and 66 show
// that the plan covers all three from the start instead of beginning again at each block.
TEST_P(EveryClass, ProgressRunsOverAllBlocksTogether) {
  ProgressWatcher watcher{&h, &unit.sim, {}};
  h.UseSimulator(watcher);
  FixtureCpuSetLimit(kReadLimit, 4);
  StatusInitialize(h.unit, 0);
  const std::vector<DeviceBlock> blocks = Blocks({{"D0", 6}, {"D100", 2}});
  int32_t totalBytes = 0;
  std::vector<uint16_t> values(8);
  ASSERT_RC(0, DeviceMemoryRead(h.unit, &totalBytes, 2, blocks.data(), values.data()));
  EXPECT_EQ((std::vector<int32_t>{0, 33, 66}), watcher.percents);
  EXPECT_EQ(100, h.Status().progressPercent);
}

// The first block is valid in each case and is still not sent, so the whole list is checked before
// the first request. A caller can rely on a list with such a block leaving the controller's data
// unchanged.
TEST_P(EveryClass, BlockListRefusalsComeBeforeAnyRequest) {
  FixtureCpuSetLimit(kReadLimit, 4);
  struct Case {
    const char* label;
    std::vector<DeviceBlock> blocks;
    uint32_t expected;
  };
  const bool networkModule = h.unitClass.counterpart == Counterpart::kNLK60;
  FixtureCpuOverrideName("KIND3", "TN", 0, 3, 10);
  const Case cases[] = {
      {"second block digit-specified", Blocks({{"D0", 2}, {"K4M0", 1}}), ErrDeviceInvalid},
      {"second block of kind 3", Blocks({{"D0", 2}, {"KIND3", 1}}), ErrDeviceInvalid},
      {"second block a bit of a word", Blocks({{"D0", 2}, {"D5.3", 1}}), ErrDeviceInvalid},
      {"file register past its end", Blocks({{"D0", 2}, {"ZRFE7FF", 2}}),
       networkModule ? ErrDeviceInvalid : ErrSizeInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int32_t totalBytes = -1;
    std::vector<uint16_t> values(4);
    EXPECT_RC(c.expected, DeviceMemoryRead(h.unit, &totalBytes, 2, c.blocks.data(), values.data()));
    EXPECT_RC(c.expected, DeviceMemoryWrite(h.unit, 2, c.blocks.data(), values.data()));
  }
  const std::vector<DeviceBlock> one = Blocks({{"D0", 1}});
  int32_t totalBytes = 0;
  uint16_t value = 0;
  // An empty or negative number of blocks is a size error, and so is a limit of 0 words, which
  // would leave no way to split a run.
  EXPECT_RC(ErrSizeInvalid, DeviceMemoryRead(h.unit, &totalBytes, 0, one.data(), &value));
  EXPECT_RC(ErrSizeInvalid, DeviceMemoryWrite(h.unit, -1, one.data(), &value));
  FixtureCpuSetLimit(kReadLimit, 0);
  FixtureCpuSetLimit(kWriteLimit, 0);
  EXPECT_RC(ErrSizeInvalid, DeviceMemoryRead(h.unit, &totalBytes, 1, one.data(), &value));
  EXPECT_RC(ErrSizeInvalid, DeviceMemoryWrite(h.unit, 1, one.data(), &value));
  EXPECT_EQ(0, h.SentCount());
}

// A block of no words is refused when its turn comes, after the blocks before it; it adds
// nothing to the size a query reports, so a buffer of that size always holds what is sent.
TEST_P(EveryClass, EmptyBlockIsRefusedWhenItsTurnComes) {
  // Words add up to 3 + 0 + 1, so the query reports 8 bytes and the count of -2 does not reduce
  // the total.
  const std::vector<DeviceBlock> blocks = Blocks({{"D0", 3}, {"D10", -2}, {"D20", 1}});
  int32_t totalBytes = -1;
  ASSERT_RC(0, DeviceMemoryRead(h.unit, &totalBytes, 3, blocks.data(), nullptr));
  EXPECT_EQ(8, totalBytes);
  std::vector<uint16_t> values(4);
  // Unlike an invalid device, an empty block is not found in advance. D0 is transferred, the
  // second block ends the call and D20 is not reached, so on a write the first block has already
  // been changed when the error returns.
  EXPECT_RC(ErrSizeInvalid, DeviceMemoryRead(h.unit, &totalBytes, 3, blocks.data(), values.data()));
  EXPECT_EQ((std::vector<std::string>{"0401/0000 D*0:3"}), unit.Requests());
  EXPECT_RC(ErrSizeInvalid, DeviceMemoryWrite(h.unit, 3, blocks.data(), values.data()));
  EXPECT_EQ((std::vector<std::string>{"1401/0000 D*0:3"}), unit.Requests());
}

}  // namespace
}  // namespace lx36test
