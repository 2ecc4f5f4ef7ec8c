// The contract helpers of the public header: file time and date words both ways, with values
// masked to their fields, the controller clock's BCD record both ways, and the access class of
// each device kind; the header's C face gives the same answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "lx36ether/lx36ether.h"

extern "C" uint32_t ContractFactsFromC(uint16_t timeWord, uint16_t dateWord, uint32_t kind);
extern "C" int32_t ClockYearFromC(uint16_t yearField);

namespace {

struct WordCase {
  int32_t year, month, day, hour, minute, second;
  uint16_t dateWord, timeWord;
};

TEST(ContractFacts, FileTimeAndDateWordsBothWays) {
  const WordCase cases[] = {
      {1980, 1, 1, 0, 0, 0, 0x0021, 0x0000},
      {2026, 4, 1, 8, 30, 0, (46 << 9) | (4 << 5) | 1, (8 << 11) | (30 << 5)},
      {2107, 12, 31, 23, 59, 58, 0xFF9F, 0xBF7D},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(c.dateWord, FileDateWord(c.year, c.month, c.day)) << c.year;
    EXPECT_EQ(c.timeWord, FileTimeWord(c.hour, c.minute, c.second)) << c.year;
    EXPECT_EQ(c.year, FileDateYear(c.dateWord));
    EXPECT_EQ(c.month, FileDateMonth(c.dateWord));
    EXPECT_EQ(c.day, FileDateDay(c.dateWord));
    EXPECT_EQ(c.hour, FileTimeHour(c.timeWord));
    EXPECT_EQ(c.minute, FileTimeMinute(c.timeWord));
    EXPECT_EQ(c.second, FileTimeSecond(c.timeWord));
  }
  // An odd second is halved away; a value too large for its field stays in it.
  EXPECT_EQ(FileTimeWord(10, 0, 58), FileTimeWord(10, 0, 59));
  EXPECT_EQ(0x1F << 11, FileTimeWord(63, 0, 0));
  EXPECT_EQ(0, FileDateWord(1980 + 128, 0, 0));
  EXPECT_EQ(0x1F, FileDateWord(1980, 0, 63));
}

// 80 to 99 are 1980 to 1999, the rest 2000 to 2079; a field that is no BCD number in its range,
// or a day of the week past 6, makes the record no time.
TEST(ContractFacts, ClockRecordBothWays) {
  const struct {
    ClockRecord record;
    bool valid;
    int32_t year;
  } cases[] = {
      {{0x27, 0x01, 0x03, 0, 0x15, 0x04, 0x05}, true, 2027},
      {{0x80, 0x01, 0x01, 2, 0x00, 0x00, 0x00}, true, 1980},
      {{0x79, 0x12, 0x31, 0, 0x23, 0x59, 0x59}, true, 2079},
      {{0x1A, 0x01, 0x01, 0, 0, 0, 0}, false, 0},
      {{0x27, 0x13, 0x01, 0, 0, 0, 0}, false, 0},
      {{0x27, 0x01, 0x00, 0, 0, 0, 0}, false, 0},
      {{0x27, 0x01, 0x01, 0, 0x24, 0, 0}, false, 0},
      {{0x27, 0x01, 0x01, 7, 0, 0, 0}, false, 0},
      {{0x27, 0x01, 0x01, 0, 0, 0, 0x160}, false, 0},
  };
  for (const auto& c : cases) {
    ClockCalendar calendar{};
    ASSERT_EQ(c.valid, ClockRecordDecode(&c.record, &calendar) != 0) << std::hex << c.record.year;
    if (!c.valid) continue;
    EXPECT_EQ(c.year, calendar.year);
    EXPECT_EQ(c.record.dayOfWeek, ClockDayOfWeek(calendar.year, calendar.month, calendar.day));
    const ClockRecord again = ClockRecordEncode(&calendar);
    EXPECT_EQ(0, std::memcmp(&c.record, &again, sizeof again)) << c.year;
  }
  EXPECT_EQ(29, ClockDaysInMonth(2000, 2));
  EXPECT_EQ(28, ClockDaysInMonth(2100, 2));
  EXPECT_EQ(29, ClockDaysInMonth(2024, 2));
  EXPECT_EQ(30, ClockDaysInMonth(2027, 4));
  EXPECT_EQ(1999, ClockYearFromC(0x99));
}

TEST(ContractFacts, AccessClassOfEachKind) {
  const struct {
    uint32_t kind, accessClass;
  } cases[] = {
      {DeviceKindBit, DeviceKindBit},
      {DeviceKindWord, DeviceKindWord},
      {DeviceKindFileRegister, DeviceKindWord},
      {DeviceKindDigit(4), DeviceKindWord},
      {DeviceKindDigit(5), DeviceKindDoubleWord},
      {DeviceKindWordBit(15), DeviceKindBit},
  };
  for (const auto& c : cases) EXPECT_EQ(c.accessClass, DeviceKindAccessClass(c.kind)) << std::hex << c.kind;
  EXPECT_EQ(8u, DeviceKindDigits(DeviceKindDigit(8)));
  EXPECT_EQ(15u, DeviceKindBitNumber(DeviceKindWordBit(15)));
  EXPECT_FALSE(DeviceKindIsDigit(DeviceKindWordBit(1)));
}

TEST(ContractFacts, CFaceAgrees) {
  const uint16_t timeWord = FileTimeWord(23, 59, 58);
  const uint16_t dateWord = FileDateWord(2107, 12, 31);
  const uint32_t kind = DeviceKindDigit(6);
  const uint32_t expected = static_cast<uint32_t>(FileDateYear(dateWord) + FileTimeSecond(timeWord)) * 16 +
                            DeviceKindAccessClass(kind) + FileTypeAsNamed + LimitDirectoryEntries;
  EXPECT_EQ(expected, ContractFactsFromC(timeWord, dateWord, kind));
}

}  // namespace
