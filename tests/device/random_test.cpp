// DeviceRandomRead and DeviceRandomWrite through the exported entries: every device kind, the
// digit-specified expansions, request division by the limits, and the exact frames of the
// random requests, in both codings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_test_support.h"

namespace lx36test {
namespace {

// Selectors for FixtureCpuSetLimit. DeviceRandomRead divides its list by the read limit;
// DeviceRandomWrite gathers bit points and word points separately and divides each by its own
// limit.
constexpr int32_t kReadLimit = 5;
constexpr int32_t kBitLimit = 6;
constexpr int32_t kWordLimit = 7;

// h and model refer to parts of unit, and members are built in declaration order, so unit has to
// stay first.
class RandomAccess : public ::testing::TestWithParam<UnitClass> {
 protected:
  RandomAccess() : unit(GetParam()), h(unit.h), model(unit.sim.model()) {
    // M0 to M63 hold a pattern that no digit mask leaves unchanged.
    EXPECT_TRUE(model.SetWords("M*", 0, {0xA5C3, 0x1E2D, 0x3C4B, 0x5A69}));
  }
  // Gives the 16 bits that start at M number, lowest device in bit 0; the number need not be a
  // multiple of 16. With the pattern above, MWord(4) takes 12 bits from 0xA5C3 and 4 from 0x1E2D,
  // which gives 0xDA5C.
  uint16_t MWord(uint32_t number) { return model.Word("M*", number); }

  SimulatedUnit unit;
  Harness& h;
  lx36sim::Model& model;
};
INSTANTIATE_TEST_SUITE_P(Device, RandomAccess, ::testing::ValuesIn(ClassesWhere(OffersRandomAccess)),
                         UnitClassName());

// Every kind in one request: bit devices yield bit 0 of the word at their number, bits of words
// their bit, digit-specified devices their digits, and devices of 5 to 8 digits two values, so
// every later value moves up by one.
TEST_P(RandomAccess, ReadYieldsEveryKindInNameOrder) {
  ASSERT_TRUE(model.SetWords("D*", 10, {0x1234, 0x4321}));
  ASSERT_TRUE(model.SetWord("D*", 20, 0x8000));
  ASSERT_TRUE(model.SetWord("ZR", 0x20, 0x5678));
  const std::vector<CString> names = Names({"M5", "D10", "ZR20", "D20.F", "K4M0", "K2M4", "K4M10", "K3M14",
                                            "K8M0", "K5M10", "K6M12", "K8M10", "D11"});
  // Thirteen names, four of them with 5 to 8 digits, yield 17 values. The eighteenth element must
  // keep 0xEEEE, which shows that nothing is stored past the end.
  std::vector<uint16_t> values(18, 0xEEEE);
  ASSERT_RC(0, DeviceRandomRead(h.unit, names.data(), 13, 0, 0, 0, values.data()));
  // A device of 5 to 8 digits stores its low 16 bits first and the remaining digits, masked,
  // second: K5M10 gives MWord(10), then the four bits from M26. D11 is the thirteenth name, but
  // its value lands at index 16 because four extra values precede it.
  const std::vector<uint16_t> expected = {static_cast<uint16_t>(MWord(5) & 1),
                                          0x1234,
                                          0x5678,
                                          1,
                                          MWord(0),
                                          static_cast<uint16_t>(MWord(4) & 0xFF),
                                          MWord(10),
                                          static_cast<uint16_t>(MWord(14) & 0xFFF),
                                          MWord(0),
                                          MWord(16),
                                          MWord(10),
                                          static_cast<uint16_t>(MWord(26) & 0xF),
                                          MWord(12),
                                          static_cast<uint16_t>(MWord(28) & 0xFF),
                                          MWord(10),
                                          MWord(26),
                                          0x4321,
                                          0xEEEE};
  EXPECT_EQ(expected, values);
  // A digit-specified device takes one point for each 16-bit word, counted from M0, that its bits
  // touch. The points lie 16 apart from its first bit, and one that would pass the last bit is
  // pulled back to it. K4M10 covers M10 to M25 and gives M10 and M25; K5M10 covers M10 to M29 and
  // gives M10 and M26; K6M12 covers M12 to M35 and gives M12, M28 and M35.
  EXPECT_EQ((std::vector<std::string>{"0403/0000 M*5:1 D*10:1 ZR20:1 D*20:1 M*0:1 M*4:1 M*10:1 M*25:1 M*14:1 "
                                      "M*25:1 M*0:1 M*16:1 M*10:1 M*26:1 M*12:1 M*28:1 M*35:1 M*10:1 M*26:1 "
                                      "M*41:1 D*11:1"}),
            unit.Requests());
}

// File register numbers go out in hexadecimal whatever radix the CPU-support module reports.
TEST_P(RandomAccess, FileRegistersGoOutInHexadecimal) {
  // The override reports number 0x20 with radix 10. Following that radix would put ZR32 in the
  // request, where both the block read and the random read must say ZR20.
  FixtureCpuOverrideName("ZR20", "ZR", 0x20, 4, 10);
  ASSERT_TRUE(model.SetWords("ZR", 0x20, {0x5678, 0x9ABC}));
  const CString name("ZR20");
  int32_t countOut = 0;
  std::vector<uint16_t> words(2);
  ASSERT_RC(0, DeviceRead(h.unit, &name, 2, &countOut, words.data()));
  uint16_t value = 0;
  ASSERT_RC(0, DeviceRandomRead(h.unit, &name, 1, 0, 0, 0, &value));
  EXPECT_EQ((std::vector<uint16_t>{0x5678, 0x9ABC}), words);
  EXPECT_EQ(0x5678, value);
  EXPECT_EQ((std::vector<std::string>{"0401/0000 ZR20:2", "0403/0000 ZR20:1"}), unit.Requests());
}

// A bit of a word is that one bit, not the word shifted down to it.
TEST_P(RandomAccess, ReadYieldsOnlyTheBitOfAWord) {
  // 0x00F8 has bit 3 set with more bits above it, so a plain shift for D20.3 would yield 0x1F
  // instead of 1. For D21.0 the shift is zero and would yield 2, although bit 0 is clear.
  ASSERT_TRUE(model.SetWords("D*", 20, {0x00F8, 0x0002}));
  const std::vector<CString> names = Names({"D20.3", "D21.0", "D20.2"});
  std::vector<uint16_t> values(3, 0xEEEE);
  ASSERT_RC(0, DeviceRandomRead(h.unit, names.data(), 3, 0, 0, 0, values.data()));
  EXPECT_EQ((std::vector<uint16_t>{1, 0, 0}), values);
}

// A device that needs more word points than the request has room for opens the next request.
struct PlacementCase {
  const char* label;
  // Counts word points, not names: K6M12 alone uses three.
  uint16_t limit;
  std::vector<const char*> names;
  // One entry for each request expected, in sending order.
  std::vector<std::string> requests;
  // Longer than names by one for each device of 5 to 8 digits.
  std::vector<uint16_t> values;
};

// The values land in name order across requests: the extra value of a device of 5 to 8 digits
// moves every later one up, whichever request it comes in.
TEST_P(RandomAccess, ReadDividesTheListByTheLimit) {
  ASSERT_TRUE(model.SetWords("D*", 0, {10, 11, 12, 13}));
  // K6M12 covers M12 to M35; its second value holds the eight bits M28 to M35.
  const auto m28Low = static_cast<uint16_t>(MWord(28) & 0xFF);
  // In the last case D1 takes one point and K6M12 three, which fills the limit of 4. These two
  // names store three values, so D2, the third name, has to land at index 3, though it is the
  // first device of the second request. A driver that took the name index for the value index
  // would overwrite the upper digits of K6M12.
  const PlacementCase cases[] = {
      {"limit devices", 3, {"D0", "D1", "D2"}, {"0403/0000 D*0:1 D*1:1 D*2:1"}, {10, 11, 12}},
      {"one more",
       3,
       {"D0", "D1", "D2", "D3"},
       {"0403/0000 D*0:1 D*1:1 D*2:1", "0403/0000 D*3:1"},
       {10, 11, 12, 13}},
      {"two-word device after limit - 1 points",
       3,
       {"D0", "D1", "K4M10", "D2"},
       {"0403/0000 D*0:1 D*1:1", "0403/0000 M*10:1 M*25:1 D*2:1"},
       {10, 11, MWord(10), 12}},
      {"three-word device exactly the limit",
       3,
       {"K6M12", "D0"},
       {"0403/0000 M*12:1 M*28:1 M*35:1", "0403/0000 D*0:1"},
       {MWord(12), m28Low, 10}},
      {"two values in the first request, devices after",
       4,
       {"D1", "K6M12", "D2", "D3"},
       {"0403/0000 D*1:1 M*12:1 M*28:1 M*35:1", "0403/0000 D*2:1 D*3:1"},
       {11, MWord(12), m28Low, 12, 13}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.label);
    FixtureCpuSetLimit(kReadLimit, c.limit);
    std::vector<CString> names;
    for (const char* text : c.names) names.emplace_back(text);
    // The extra element catches a value stored beyond the expected ones.
    std::vector<uint16_t> values(c.values.size() + 1, 0xEEEE);
    ASSERT_RC(0, DeviceRandomRead(h.unit, names.data(), static_cast<int32_t>(names.size()), 0, 0, 0,
                                  values.data()));
    // Requests() starts afresh after each call, so a case sees just its own frames.
    EXPECT_EQ(c.requests, unit.Requests());
    std::vector<uint16_t> expected = c.values;
    expected.push_back(0xEEEE);
    EXPECT_EQ(expected, values);
  }
}

TEST_P(RandomAccess, ReadProgressCountsItsRequests) {
  ProgressWatcher watcher{&h, &unit.sim, {}};
  h.UseSimulator(watcher);
  // Five devices with two points a request make three requests. The percents noted while they run
  // are 0, 100 / 3 = 33 and 200 / 3 = 66, rounded down; 100 appears once the call has ended.
  FixtureCpuSetLimit(kReadLimit, 2);
  StatusInitialize(h.unit, 0);
  const std::vector<CString> names = Names({"D0", "D1", "D2", "D3", "D4"});
  std::vector<uint16_t> values(5);
  ASSERT_RC(0, DeviceRandomRead(h.unit, names.data(), 5, 0, 0, 0, values.data()));
  EXPECT_EQ((std::vector<int32_t>{0, 33, 66}), watcher.percents);
  EXPECT_EQ(100, h.Status().progressPercent);
}

// A kind the read does not know, or a digit count it cannot expand, ends the call when its
// request is built; the requests before have stored their values.
TEST_P(RandomAccess, ReadOfAnUnknownKindStopsWhereItIsPlaced) {
  // Kind 7 stands for a kind the driver does not know; the nine digits of K9M0 exceed the eight
  // that two values can hold.
  FixtureCpuOverrideName("ODD", "D*", 5, 7, 10);
  FixtureCpuOverrideName("K9M0", "M*", 0, 0x10900, 10);
  ASSERT_TRUE(model.SetWords("D*", 0, {10, 11}));
  for (const char* odd : {"ODD", "K9M0"}) {
    SCOPED_TRACE(odd);
    // K9M0 counts 3 word points: with room for 1 it opens the next request.
    FixtureCpuSetLimit(kReadLimit, odd[0] == 'O' ? 2 : 3);
    const std::vector<CString> names = Names({"D0", "D1", odd});
    std::vector<uint16_t> values(3, 0xEEEE);
    EXPECT_RC(ErrDeviceInvalid, DeviceRandomRead(h.unit, names.data(), 3, 0, 0, 0, values.data()));
    // D0 and D1 went out in a request of their own and keep their values. The request with the odd
    // device is not sent, and its place in the array stays untouched.
    EXPECT_EQ((std::vector<uint16_t>{10, 11, 0xEEEE}), values);
    EXPECT_EQ((std::vector<std::string>{"0403/0000 D*0:1 D*1:1"}), unit.Requests());
  }
}

// Refusals of both operations before anything is sent.
struct RefusalCase {
  const char* label;
  std::vector<const char*> names;
  int32_t count;
  // The limits in force for the case: word points of a read, bit points of a write, word points of
  // a write.
  uint16_t readLimit, bitLimit, wordLimit;
  // The result code expected of each operation. A 0 means that the case does not call that
  // operation, not that it is expected to succeed.
  uint32_t read, write;
};

TEST_P(RandomAccess, ListsThatCannotBeSentAreRefusedBeforeSending) {
  // The overrides let the module report what ordinary names would not. KTOP starts at 0x7FFFFFF0
  // and its 32 bits end at 0x8000000F, beyond the largest int32_t. K0M1 and K9M0 carry digit
  // counts of 0 and 9.
  FixtureCpuOverrideName("D-1", "D*", -1, 2, 10);
  FixtureCpuOverrideName("KTOP", "M*", 0x7FFFFFF0, 0x10800, 10);
  FixtureCpuOverrideName("K0M1", "M*", 1, 0x10000, 10);
  FixtureCpuOverrideName("K9M0", "M*", 0, 0x10900, 10);
  FixtureCpuFailName("D7", 0x01234567);
  // A device is not split between requests of the same kind, so one that needs more points than a
  // whole request holds is refused: K6M12 needs three word points against a limit of 2, K3M0
  // twelve bit points against 11. A write also refuses a limit of 0 for the kind its list does not
  // use, as D0 with bit limit 0 shows. Where D0.1 comes first, a write that checked the list
  // piecemeal would already have read D0.
  const RefusalCase cases[] = {
      {"count 0", {"D0"}, 0, 9, 9, 9, ErrSizeInvalid, ErrSizeInvalid},
      {"negative count", {"D0"}, -1, 9, 9, 9, ErrSizeInvalid, ErrSizeInvalid},
      {"name refused by the module, after a good one", {"D0.1", "D7"}, 2, 9, 9, 9, 0x01234567, 0x01234567},
      {"read limit 0", {"D0"}, 1, 0, 9, 9, ErrSizeInvalid, 0},
      {"bit write limit 0", {"D0"}, 1, 9, 0, 9, 0, ErrSizeInvalid},
      {"word write limit 0", {"M0"}, 1, 9, 9, 0, 0, ErrSizeInvalid},
      {"three word points, read limit 2", {"D0", "K6M12"}, 2, 2, 9, 9, ErrSizeInvalid, 0},
      {"twelve bit points, bit limit 11", {"D0.1", "K3M0"}, 2, 9, 11, 9, 0, ErrSizeInvalid},
      {"two word points, word limit 1", {"D0.1", "K8M0"}, 2, 9, 9, 1, 0, ErrSizeInvalid},
      {"negative device number", {"D0.1", "D-1"}, 2, 9, 9, 9, ErrDeviceInvalid, ErrDeviceInvalid},
      {"digits beyond 32 bits", {"D0.1", "KTOP"}, 2, 9, 9, 9, ErrSizeInvalid, ErrSizeInvalid},
      {"write of 0 digits", {"D0.1", "K0M1"}, 2, 9, 9, 9, 0, ErrDeviceInvalid},
      {"write of 9 digits", {"D0.1", "K9M0"}, 2, 9, 9, 9, 0, ErrDeviceInvalid},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.label);
    FixtureCpuSetLimit(kReadLimit, c.readLimit);
    FixtureCpuSetLimit(kBitLimit, c.bitLimit);
    FixtureCpuSetLimit(kWordLimit, c.wordLimit);
    std::vector<CString> names;
    for (const char* text : c.names) names.emplace_back(text);
    std::vector<uint16_t> values(8, 0xEEEE);
    // Taken before the calls, so that a case with a count of 0 or less can show that the limits
    // were not even queried.
    const int32_t limitQueries = FixtureCpuCallCount("RequestManagePointGet1");
    if (c.read != 0) {
      EXPECT_RC(c.read, DeviceRandomRead(h.unit, names.data(), c.count, 0, 0, 0, values.data()));
      EXPECT_EQ(std::vector<uint16_t>(8, 0xEEEE), values);
    }
    if (c.write != 0) {
      EXPECT_RC(c.write, DeviceRandomWrite(h.unit, names.data(), c.count, values.data()));
    }
    if (c.count <= 0) {
      EXPECT_EQ(limitQueries, FixtureCpuCallCount("RequestManagePointGet1"));
    }
    // The log is not cleared between cases, so one frame sent by any case makes this and every
    // later check fail.
    EXPECT_EQ(0, h.SentCount());
  }
}

// ---- Write ----

std::string BitPoints(const char* code, uint32_t first, uint32_t count) {
  std::string text;
  for (uint32_t i = 0; i < count; ++i) text += " " + std::string(code) + std::to_string(first + i) + ":1";
  return text;
}

TEST_P(RandomAccess, WriteTakesEveryKindInNameOrder) {
  // Bit 0 is set beforehand to show that writing D20.F keeps the other bits: 0x0001 becomes
  // 0x8001.
  ASSERT_TRUE(model.SetWord("D*", 20, 0x0001));
  const std::vector<CString> names =
      Names({"M5", "D10", "ZR20", "D20.F", "K1M100", "K4M200", "K6M400", "K8M300", "D11"});
  // Eleven values serve nine names: K6M400 takes 0x1234 and 0x00AB, K8M300 takes 0x1111 and
  // 0x2222. The 0x0003 for M5 sets it through bit 0.
  const std::vector<uint16_t> values = {0x0003, 0x1234, 0x5678, 1,      0x000A, 0xBEEF,
                                        0x1234, 0x00AB, 0x1111, 0x2222, 0x4321};
  ASSERT_RC(0, DeviceRandomWrite(h.unit, names.data(), 9, values.data()));
  EXPECT_TRUE(model.Bit("M*", 5));
  EXPECT_EQ((std::vector<uint16_t>{0x1234, 0x4321}), model.Words("D*", 10, 2));
  EXPECT_EQ(0x5678, model.Word("ZR", 0x20));
  EXPECT_EQ(0x8001, model.Word("D*", 20));
  EXPECT_EQ(0xA, model.Word("M*", 100) & 0xF);
  EXPECT_EQ(0xBEEF, model.Word("M*", 200));
  EXPECT_EQ(0x1234, model.Word("M*", 400));
  EXPECT_EQ(0xAB, model.Word("M*", 416) & 0xFF);
  EXPECT_EQ((std::vector<uint16_t>{0x1111, 0x2222}), model.Words("M*", 300, 2));
  // The word holding D20.F is read first, since a word point replaces the whole word. Full groups
  // of 16 bits travel as word points and the rest as bit points: K6M400 splits into the word M400
  // and the eight bits M416 to M423, while K8M300 is two words. Each request keeps name order
  // within its own kind.
  EXPECT_EQ((std::vector<std::string>{
                "0401/0000 D*20:1", "1402/0001 M*5:1" + BitPoints("M*", 100, 4) + BitPoints("M*", 416, 8),
                "1402/0000 D*10:1 ZR20:1 D*20:1 M*200:1 M*400:1 M*300:1 M*316:1 D*11:1"}),
            unit.Requests());
}

// Bit and word requests alternate, bits first; progress counts the requests of the call.
TEST_P(RandomAccess, WriteAlternatesBitAndWordRequests) {
  ProgressWatcher watcher{&h, &unit.sim, {}};
  h.UseSimulator(watcher);
  // Three bits at two a request and two words at one a request give two requests of each kind. M1
  // therefore goes out before D0, although D0 is named earlier.
  FixtureCpuSetLimit(kBitLimit, 2);
  FixtureCpuSetLimit(kWordLimit, 1);
  StatusInitialize(h.unit, 0);
  const std::vector<CString> names = Names({"M0", "D0", "M1", "M2", "D1"});
  const std::vector<uint16_t> values = {1, 7, 1, 1, 8};
  ASSERT_RC(0, DeviceRandomWrite(h.unit, names.data(), 5, values.data()));
  EXPECT_EQ((std::vector<std::string>{"1402/0001 M*0:1 M*1:1", "1402/0000 D*0:1", "1402/0001 M*2:1",
                                      "1402/0000 D*1:1"}),
            unit.Requests());
  // Four requests advance the progress by 25 each, and a percent is noted before its request
  // counts as done.
  EXPECT_EQ((std::vector<int32_t>{0, 25, 50, 75}), watcher.percents);
  EXPECT_EQ(100, h.Status().progressPercent);
  EXPECT_EQ((std::vector<uint16_t>{7, 8}), model.Words("D*", 0, 2));
}

// Every change of one call to the same word takes effect, in name order, from the word as read
// once before any write: two bit changes never undo each other.
TEST_P(RandomAccess, ChangesToOneWordAllTakeEffectInNameOrder) {
  struct Case {
    const char* label;
    std::vector<const char*> names;
    std::vector<uint16_t> values;
    // The content of D100 before the call and after it.
    uint16_t before, after;
    std::vector<std::string> requests;
  };
  // In the first case 0x0100 gains bits 3 and 5 and loses bit 8, giving 0x0028. A word named
  // before its bit supplies the starting value itself, so 0x1000 with bit 0 becomes 0x1001 and no
  // read is sent; a bit named first still needs the read. In the last case D100 runs through
  // 0x0010, 0x0012 and 0x0020, yet goes out as one point at the place of its first name, ahead of
  // D5.
  const Case cases[] = {
      {"three bits",
       {"D100.3", "D100.5", "D100.8"},
       {1, 1, 0},
       0x0100,
       0x0028,
       {"0401/0000 D*100:1", "1402/0000 D*100:1"}},
      {"word, then a bit of it", {"D100", "D100.0"}, {0x1000, 1}, 0xFFFF, 0x1001, {"1402/0000 D*100:1"}},
      {"a bit, then the word",
       {"D100.0", "D100"},
       {1, 0x1000},
       0x0000,
       0x1000,
       {"0401/0000 D*100:1", "1402/0000 D*100:1"}},
      {"the same bit twice",
       {"D100.2", "D100.2"},
       {1, 0},
       0x0004,
       0x0000,
       {"0401/0000 D*100:1", "1402/0000 D*100:1"}},
      // Only words changed through their bits are combined; other words keep one point a name.
      {"repeated words beside a bit of another word",
       {"D5", "D5", "D100.1"},
       {7, 8, 1},
       0x0000,
       0x0002,
       {"0401/0000 D*100:1", "1402/0000 D*5:1 D*5:1 D*100:1"}},
      {"a bit between two writes of its word",
       {"D100", "D100.1", "D5", "D100"},
       {0x0010, 1, 3, 0x0020},
       0xFFFF,
       0x0020,
       {"1402/0000 D*100:1 D*5:1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Set anew for every case, because the cases share one simulated unit and the previous one has
    // changed the word.
    ASSERT_TRUE(model.SetWord("D*", 100, c.before));
    std::vector<CString> names;
    for (const char* text : c.names) names.emplace_back(text);
    ASSERT_RC(0,
              DeviceRandomWrite(h.unit, names.data(), static_cast<int32_t>(names.size()), c.values.data()));
    EXPECT_EQ(c.after, model.Word("D*", 100));
    EXPECT_EQ(c.requests, unit.Requests());
  }
}

// Only bit 0 of a value decides a bit: 2 resets, for bit devices and bits of words alike.
TEST_P(RandomAccess, WriteSetsABitOnlyFromBitZeroOfItsValue) {
  ASSERT_TRUE(model.SetWord("M*", 0, 0x0040));
  ASSERT_TRUE(model.SetWord("D*", 100, 0x0008));
  const std::vector<CString> names = Names({"M6", "D100.3", "D100.5"});
  // M6 and D100.3 are set beforehand, so a driver that took any nonzero value as "set" would leave
  // them on. The 2 clears both; the 3 has bit 0 and sets D100.5, which leaves 0x0020.
  const std::vector<uint16_t> values = {2, 2, 3};
  ASSERT_RC(0, DeviceRandomWrite(h.unit, names.data(), 3, values.data()));
  EXPECT_FALSE(model.Bit("M*", 6));
  EXPECT_EQ(0x0020, model.Word("D*", 100));
}

TEST_P(RandomAccess, WritePassesOverUnknownKindsButCountsTheirValues) {
  // ODD carries number 5 of D, so a driver that treated it as a word would change D5.
  FixtureCpuOverrideName("ODD", "D*", 5, 7, 10);
  const std::vector<CString> names = Names({"ODD", "D0"});
  const std::vector<uint16_t> values = {5, 6};
  // With nothing left to write, the call succeeds without sending a request.
  ASSERT_RC(0, DeviceRandomWrite(h.unit, names.data(), 1, values.data()));
  EXPECT_EQ(0, h.SentCount());
  ASSERT_RC(0, DeviceRandomWrite(h.unit, names.data(), 2, values.data()));
  // ODD uses up the value 5, so D0 receives 6. Skipping the name without its value would shift
  // every later device.
  EXPECT_EQ(6, model.Word("D*", 0));
  EXPECT_EQ(0, model.Word("D*", 5));
}

TEST_P(RandomAccess, WriteFailuresStopAtOnce) {
  // The word read for a bit of a word fails: nothing is written.
  unit.sim.faults().EndCodeOnCommand(0x0401, 0x4A5B);
  const std::vector<CString> names = Names({"M100", "D0.1"});
  const std::vector<uint16_t> values = {1, 1, 1};
  EXPECT_RC(EndCodeBase + 0x4A5B, DeviceRandomWrite(h.unit, names.data(), 2, values.data()));
  // The read comes before the bit request, so M100 stays off although it is named first. The
  // failed request appears here without its points.
  EXPECT_EQ((std::vector<std::string>{"0401/0000"}), unit.Requests());
  EXPECT_FALSE(model.Bit("M*", 100));
  // A write request fails: the one before stays written, none follows.
  FixtureCpuSetLimit(kBitLimit, 1);
  unit.sim.faults().EndCodeOnRequest(2, 0x4A5C);
  const std::vector<CString> bits = Names({"M100", "M101", "M102"});
  // With one bit a request, M100 is written, M101 gets the end code and M102 is not sent. Nothing
  // is rolled back.
  EXPECT_RC(EndCodeBase + 0x4A5C, DeviceRandomWrite(h.unit, bits.data(), 3, values.data()));
  EXPECT_EQ(2u, unit.Requests().size());
  EXPECT_TRUE(model.Bit("M*", 100));
  EXPECT_FALSE(model.Bit("M*", 101));
}

// The NoChk forms take addresses as integers and are refused on every class, even on those whose
// checked forms work. The checked forms are tried here just on the classes that do not offer them.
TEST(RandomAccessOffer, NoChkFormsAndNetworkModulesAnswerUnsupported) {
  for (const UnitClass& unitClass : kUnitClasses) {
    SCOPED_TRACE(unitClass.name);
    Harness h(unitClass);
    ASSERT_RC(0, h.Open());
    const std::vector<CString> names = Names({"D0"});
    uint16_t value = 0;
    EXPECT_RC(ErrUnsupported, DeviceRandomReadNoChk(h.unit, reinterpret_cast<intptr_t>(names.data()), 1, 0, 0,
                                                    0, reinterpret_cast<intptr_t>(&value)));
    EXPECT_RC(ErrUnsupported, DeviceRandomWriteNoChk(h.unit, reinterpret_cast<intptr_t>(names.data()), 1,
                                                     reinterpret_cast<intptr_t>(&value)));
    if (!OffersRandomAccess(unitClass)) {
      EXPECT_RC(ErrUnsupported, DeviceRandomRead(h.unit, names.data(), 1, 0, 0, 0, &value));
      EXPECT_RC(ErrUnsupported, DeviceRandomWrite(h.unit, names.data(), 1, &value));
    }
    EXPECT_EQ(0, h.SentCount());
  }
}

// ---- Frames ----

class RandomFrames : public ::testing::TestWithParam<UnitClass> {
 protected:
  // No simulator answers here: each test queues the raw answers and compares the bytes sent.
  // binary tells which of the two codings the class uses.
  RandomFrames() : h(GetParam()), binary(GetParam().binary) {}
  // ASSERT_RC belongs in SetUp because a fatal assertion returns from the function it stands in,
  // which a constructor does not allow.
  void SetUp() override { ASSERT_RC(0, h.Open()); }
  Harness h;
  bool binary;
};
INSTANTIATE_TEST_SUITE_P(Device, RandomFrames, ::testing::ValuesIn(ClassesWhere(OffersRandomAccess)),
                         UnitClassName());

TEST_P(RandomFrames, ReadRequestAndResponseLayout) {
  // The same answer in both codings: ASCII text with the high digit first, binary words with the
  // low byte first.
  h.QueueAnswer(0, "1234000f", {0x34, 0x12, 0x0F, 0x00});
  const std::vector<CString> names = Names({"D100", "X1F"});
  std::vector<uint16_t> values(2);
  ASSERT_RC(0, DeviceRandomRead(h.unit, names.data(), 2, 0, 0, 0, values.data()));
  // ASCII puts the device code before a six-character number, decimal for D and hexadecimal for X.
  // Binary puts a three-byte number, low byte first, before a one-byte code.
  EXPECT_EQ(Request(binary, 0x0403, 0x0000,
                    "0200"
                    "D*000100"
                    "X*00001F",
                    {/*words*/ 0x02, /*double words*/ 0x00, 0x64, 0x00, 0x00, 0xA8, 0x1F, 0x00, 0x00, 0x9C}),
            h.Sent(0));
  // The word returned for X1F is 0x000F; a bit device keeps bit 0 of it, hence 1.
  EXPECT_EQ((std::vector<uint16_t>{0x1234, 1}), values);
}

TEST_P(RandomFrames, WriteRequestLayouts) {
  // One answer for the bit request and one for the word request, which follows it even though each
  // carries a single point.
  h.QueueAnswer(0);
  h.QueueAnswer(0);
  const std::vector<CString> names = Names({"M10", "W1A"});
  const std::vector<uint16_t> values = {1, 0xABCD};
  ASSERT_RC(0, DeviceRandomWrite(h.unit, names.data(), 2, values.data()));
  ASSERT_EQ(2, h.SentCount());
  EXPECT_EQ(Request(binary, 0x1402, 0x0001,
                    "01"
                    "M*000010"
                    "01",
                    {/*points*/ 0x01, 0x0A, 0x00, 0x00, 0x90, /*set*/ 0x01}),
            h.Sent(0));
  // The count field differs between the kinds: a bit request has one count, a word request has a
  // count of words and one of double words.
  EXPECT_EQ(Request(binary, 0x1402, 0x0000,
                    "0100"
                    "W*00001A"
                    "ABCD",
                    {/*words*/ 0x01, /*double words*/ 0x00, 0x1A, 0x00, 0x00, 0xB4, 0xCD, 0xAB}),
            h.Sent(1));
}

// A repeated word goes out once for each name; the word whose bit changes is read, then written
// once, in gathering order.
TEST_P(RandomFrames, WriteKeepsOneWordPointPerWordName) {
  // The first answer is for the read of D0, so the write is Sent(1). The 0x0000 read here with bit
  // 1 set becomes the 0x0002 in the frame.
  h.QueueAnswer(0, "0000", {0x00, 0x00});
  h.QueueAnswer(0);
  const std::vector<CString> names = Names({"D5", "D5", "D0.1"});
  const std::vector<uint16_t> values = {0x1111, 0x2222, 1};
  ASSERT_RC(0, DeviceRandomWrite(h.unit, names.data(), 3, values.data()));
  ASSERT_EQ(2, h.SentCount());
  EXPECT_EQ(Request(binary, 0x1402, 0x0000,
                    "0300"
                    "D*000005"
                    "1111"
                    "D*000005"
                    "2222"
                    "D*000000"
                    "0002",
                    {/*words*/ 0x03, /*double words*/ 0x00,
                     0x05,           0x00,
                     0x00,           0xA8,
                     0x11,           0x11,
                     0x05,           0x00,
                     0x00,           0xA8,
                     0x22,           0x22,
                     0x00,           0x00,
                     0x00,           0xA8,
                     0x02,           0x00}),
            h.Sent(1));
}

// The answer holds one word where two were asked for. Its length must be checked before storing,
// or D100 would already have its value when the call fails.
TEST_P(RandomFrames, ShortReadResponseIsRefusedAndStoresNothing) {
  h.QueueAnswer(0, "1234", {0x34, 0x12});
  const std::vector<CString> names = Names({"D100", "D101"});
  std::vector<uint16_t> values(2, 0xEEEE);
  EXPECT_RC(ErrResponseShort, DeviceRandomRead(h.unit, names.data(), 2, 0, 0, 0, values.data()));
  EXPECT_EQ(std::vector<uint16_t>(2, 0xEEEE), values);
}

// A device number the 6-character ASCII field cannot hold is refused before sending; the binary
// field carries it.
TEST_P(RandomFrames, NumbersBeyondTheAsciiFieldAreNeverCut) {
  // 1234567 has seven digits, one more than the ASCII field holds. In binary it is 0x12D687, which
  // fits three bytes.
  FixtureCpuOverrideName("DBIG", "D*", 1234567, 2, 10);
  const std::vector<CString> names = Names({"DBIG"});
  uint16_t value = 0;
  h.QueueAnswer(0, "0001", {0x01, 0x00});
  EXPECT_RC(binary ? 0 : ErrDeviceInvalid, DeviceRandomRead(h.unit, names.data(), 1, 0, 0, 0, &value));
  h.QueueAnswer(0);
  EXPECT_RC(binary ? 0 : ErrDeviceInvalid, DeviceRandomWrite(h.unit, names.data(), 1, &value));
  EXPECT_EQ(binary ? 2 : 0, h.SentCount());
}

// Limits above a frame's one-byte count field, or above the frame buffer, are clipped: 255
// points per read in both codings; 214 bits and 178 words per ASCII write (request 32 + 10n and
// 34 + 12n <= 2176), 255 of each in binary.
TEST_P(RandomFrames, LimitsAreClippedToWhatOneFrameCarries) {
  FixtureCpuSetLimit(kReadLimit, 0xFFFF);
  FixtureCpuSetLimit(kBitLimit, 0xFFFF);
  FixtureCpuSetLimit(kWordLimit, 0xFFFF);
  // Reads the point count out of a sent frame: one byte at offset 15 in binary, two hexadecimal
  // characters at offset 30 in ASCII, where 214 reads "D6".
  const auto pointsOf = [this](int32_t index) -> uint32_t {
    const std::vector<uint8_t> frame = h.Sent(index);
    return binary ? frame[15] : std::stoul(std::string(frame.begin() + 30, frame.begin() + 32), nullptr, 16);
  };
  std::vector<CString> words;
  std::vector<CString> bits;
  for (int i = 0; i < 300; ++i) {
    words.emplace_back(("D" + std::to_string(i)).c_str());
    bits.emplace_back(("M" + std::to_string(i)).c_str());
  }
  // 300 devices divide into 255 and 45. Each answer must hold exactly as many words as its request
  // asks for: four characters a word in ASCII, two bytes in binary.
  h.QueueAnswer(0, std::string(size_t{4} * 255, '0'), std::vector<uint8_t>(size_t{2} * 255));
  h.QueueAnswer(0, std::string(size_t{4} * 45, '0'), std::vector<uint8_t>(size_t{2} * 45));
  std::vector<uint16_t> values(300);
  ASSERT_RC(0, DeviceRandomRead(h.unit, words.data(), 300, 0, 0, 0, values.data()));
  ASSERT_EQ(2, h.SentCount());
  EXPECT_EQ(255u, pointsOf(0));
  EXPECT_EQ(45u, pointsOf(1));

  // Clearing the log makes Sent() and SentCount() start at 0 again for the write.
  FixturePortClearLog(h.port);
  // Two answers go to the bit write. The word write takes the other two in ASCII, where 200 words
  // do not fit one frame, and just one in binary.
  for (int i = 0; i < 4; ++i) h.QueueAnswer(0);
  ASSERT_RC(0, DeviceRandomWrite(h.unit, bits.data(), 300, values.data()));
  ASSERT_EQ(2, h.SentCount());
  // In ASCII, 214 bits make a request of 2172 and one more would make 2182, above 2176.
  EXPECT_EQ(binary ? 255u : 214u, pointsOf(0));
  FixturePortClearLog(h.port);
  ASSERT_RC(0, DeviceRandomWrite(h.unit, words.data(), 200, values.data()));
  // In ASCII, 178 words make a request of 2170 and 179 would make 2182. In binary 200 is below
  // 255, so one frame carries them all.
  EXPECT_EQ(binary ? 200u : 178u, pointsOf(0));
}

}  // namespace
}  // namespace lx36test
