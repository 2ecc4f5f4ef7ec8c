// Every result code a host meets gets its name, its source and a meaning; codes no table lists
// say so instead of borrowing a neighbour's name.
#include <gtest/gtest.h>

#include <string>

#include "lx36results/result_describe.h"

// The definition sits in result_describe_c.c and is compiled as C, so the declaration needs C
// linkage or the name would not link. It returns 1 when both the name and the source match.
extern "C" int ResultDescribeFromC(void);

namespace {

struct Expected {
  uint32_t code;
  const char* source;
  const char* name;
};

TEST(ResultDescribe, NamesEachKindOfCode) {
  // An end code travels as 0x01060000 plus the controller's 16-bit code. 0x01061234 has no row of
  // its own, so it keeps the source "controller" under the general name EndCode, while an unlisted
  // code such as 0x01809999 loses its source as well.
  const Expected cases[] = {
      {0, "success", "Success"},
      {0x01802005, "driver", "ErrSizeInvalid"},
      {0x01910005, "port module", "PortConnectRefused"},
      {0x01900002, "CPU-support module", "CpuDeviceUnknown"},
      {0x0106C105, "controller", "EndDeviceOutOfRange"},
      {0x01064022, "controller", "EndFileNotFound"},
      {0x01061234, "controller", "EndCode"},
      {0x01060000, "driver", "EndCodeBase"},
      {0x01809999, "unknown", "unknown"},
      {0x01919999, "unknown", "unknown"},
      {0x01909999, "unknown", "unknown"},
      {0xFFFFFFFF, "unknown", "unknown"},
  };
  for (const Expected& c : cases) {
    const Lx36ResultDescription d = Lx36DescribeResult(c.code);
    EXPECT_STREQ(c.source, d.source) << std::hex << c.code;
    EXPECT_STREQ(c.name, d.name) << std::hex << c.code;
    // Holds for the unknown codes too: they need a real sentence, not an empty string.
    EXPECT_GT(std::string(d.meaning).size(), 10u) << std::hex << c.code;
  }
  // 0x0106C105 less 0x01060000 leaves 0xC105 as endCode; a driver code leaves isEndCode at 0.
  const Lx36ResultDescription refusal = Lx36DescribeResult(0x0106C105);
  EXPECT_EQ(1, refusal.isEndCode);
  EXPECT_EQ(0xC105, refusal.endCode);
  EXPECT_EQ(0, Lx36DescribeResult(0x01802005).isEndCode);
}

// No list shadows another: every row of every list comes back as itself.
TEST(ResultDescribe, EveryListedCodeComesBackWithItsOwnRow) {
  for (const Lx36ResultCodeInfo& row : kLx36ResultCodes) {
    if (row.code == EndCodeBase) continue;
    EXPECT_STREQ(row.name, Lx36DescribeResult(row.code).name);
    EXPECT_STREQ(row.meaning, Lx36DescribeResult(row.code).meaning);
  }
  for (const Lx36ResultRow& row : kLx36PortResultRows)
    EXPECT_STREQ(row.name, Lx36DescribeResult(row.code).name);
  for (const Lx36ResultRow& row : kLx36CpuResultRows)
    EXPECT_STREQ(row.name, Lx36DescribeResult(row.code).name);
  for (const Lx36ResultRow& row : kLx36EndCodeRows) {
    // Adding 0 would look up EndCodeBase itself, which the first test expects under its own name
    // and not under this row's.
    if (row.code == 0) continue;
    const Lx36ResultDescription d = Lx36DescribeResult(EndCodeBase + row.code);
    EXPECT_STREQ(row.name, d.name);
    EXPECT_STREQ(row.meaning, d.meaning);
  }
}

TEST(ResultDescribe, AnswersTheSameFromC) { EXPECT_EQ(1, ResultDescribeFromC()); }

}  // namespace
