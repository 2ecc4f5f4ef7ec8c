// The field helpers every builder formats and parses numbers with.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/fields.h"

namespace {

TEST(HexFields, PutWritesUpperCaseZeroFilledAndKeepsTheLowDigits) {
  char text[9] = "########";
  EXPECT_EQ(text + 4, lx36::PutHex(text, 0xab, 4));
  EXPECT_EQ(0, std::memcmp(text, "00AB####", 8));
  lx36::PutHex(text, 0x12345, 4);  // a field holds only its own digits
  EXPECT_EQ(0, std::memcmp(text, "2345####", 8));
}

TEST(HexFields, GetReadsEitherCaseAndRefusesAnythingElse) {
  uint32_t value = 7;
  EXPECT_TRUE(lx36::GetHex("4a5B", 4, &value));
  EXPECT_EQ(0x4A5Bu, value);
  value = 7;
  EXPECT_FALSE(lx36::GetHex("12 4", 4, &value));
  EXPECT_FALSE(lx36::GetHex("12G4", 4, &value));
  EXPECT_EQ(7u, value);
}

// Runs of words and bytes are checked eight characters at a time and the rest one by one: every
// character value, at every place of a run, is refused exactly when it is not a hexadecimal digit,
// and a refused run stores nothing.
TEST(HexFields, RunsRefuseEveryNonDigitAtEveryPlace) {
  for (int place = 0; place < 12; ++place) {
    for (int c = 0; c < 256; ++c) {
      char text[12];
      std::memset(text, 'f', sizeof text);
      text[place] = static_cast<char>(c);
      const bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
      uint16_t words[3] = {7, 7, 7};
      ASSERT_EQ(digit, lx36::GetHexWords(text, 3, words)) << place << " " << c;
      if (!digit) {
        EXPECT_EQ(7, words[0]);
        EXPECT_EQ(7, words[2]);
      }
      uint8_t bytes[6] = {};
      ASSERT_EQ(digit, lx36::GetHexBytes(text, 6, bytes)) << place << " " << c;
    }
  }
  uint16_t words[2] = {};
  ASSERT_TRUE(lx36::GetHexWords("12aBFFFF", 2, words));
  EXPECT_EQ(0x12AB, words[0]);
  EXPECT_EQ(0xFFFF, words[1]);
}

// The end code's lenient reading: leading blanks, digits up to the first other character, never
// past the field.
TEST(HexFields, LeadingDigitsStopAtTheFieldEnd) {
  struct Case {
    const char* text;
    uint32_t expected;
  } cases[] = {
      {"4A5B", 0x4A5B}, {"4a5b", 0x4A5B}, {" 4A5", 0x4A5},   {"4A G", 0x4A},
      {"GGGG", 0},      {"    ", 0},      {"12345", 0x1234},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, lx36::GetHexLeading(c.text, 4)) << c.text;
}

TEST(LittleEndianFields, RoundTrip) {
  uint8_t bytes[4] = {};
  lx36::PutLE32(bytes, 0x12345678);
  EXPECT_EQ(0x78, bytes[0]);
  EXPECT_EQ(0x12, bytes[3]);
  EXPECT_EQ(0x12345678u, lx36::GetLE32(bytes));
  EXPECT_EQ(0x5678, lx36::GetLE16(bytes));
}

}  // namespace
