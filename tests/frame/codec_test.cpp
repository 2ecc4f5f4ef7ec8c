// The codec under every builder: the field forms of each coding, the response checked before it
// is stored, and limits taken from the builders' own descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/result_name.h"
#include "frame/codec.h"
#include "frame/request_limit.h"
#include "frame_unit.h"

namespace lx36test {
namespace {

using lx36::AsciiCoding;
using lx36::BinaryCoding;
using lx36::FieldReader;
using lx36::FieldWriter;
using Bytes = std::vector<uint8_t>;

// Every request field a builder can write, in both codings, in one frame's worth of data.
template <typename Coding>
Bytes WriteEveryField(lx36::VoraCommandSlots& unit) {
  Bytes data(64, 0xEE);
  FieldWriter<Coding> writer(unit, data.data(), static_cast<uint32_t>(data.size()));
  const uint16_t words[2] = {0x1234, 0xABCD};
  const uint8_t bytes[2] = {0x0F, 0xA0};
  const CString point("W*1F");
  writer.U8(0x5A);
  writer.U32(0x01020304);
  writer.Words(words, 2);
  writer.Bytes(bytes, 2);
  writer.Text("AB", 2);
  writer.DevicePoints(&point, words, 1, 1);
  writer.Drive("123456", "01", 3);
  EXPECT_RC(0, writer.Refusal());
  data.resize(writer.Length());
  return data;
}

TEST(CodecFields, AsciiNumbersAreUpperCaseDigitsHighFirst) {
  FrameUnit f;
  const Bytes data = WriteEveryField<AsciiCoding>(f.unit);
  EXPECT_EQ(
      "5A"
      "01020304"
      "1234ABCD"
      "0FA0"
      "AB"
      "W*00001F"
      "34"
      "123456"
      "01"
      "0003",
      std::string(data.begin(), data.end()));
}

TEST(CodecFields, BinaryNumbersAreLowByteFirstAndTheKeywordPacked) {
  FrameUnit f;
  const Bytes data = WriteEveryField<BinaryCoding>(f.unit);
  EXPECT_EQ(Bytes({0x5A,
                   /*u32*/ 0x04,
                   0x03,
                   0x02,
                   0x01,
                   /*words*/ 0x34,
                   0x12,
                   0xCD,
                   0xAB,
                   /*bytes*/ 0x0F,
                   0xA0,
                   'A',
                   'B',
                   /*device*/ 0x1F,
                   0x00,
                   0x00,
                   0xB4,
                   /*value*/ 0x34,
                   /*drive: flag, keyword last pair first, drive*/ 0x01,
                   0x56,
                   0x34,
                   0x12,
                   0x03,
                   0x00}),
            data);
}

// A count its field cannot carry, or a request beyond the room given, refuses; the room is never
// written past.
TEST(CodecFields, WriterRefusesWhatItCannotCarry) {
  FrameUnit f;
  FieldWriter<AsciiCoding> count;
  count.Count(0x100, 1);
  EXPECT_RC(ErrSizeInvalid, count.Refusal());
  Bytes data(6, 0xEE);
  FieldWriter<BinaryCoding> writer(f.unit, data.data(), 4);
  const CString point("D*1");
  writer.Device(&point);  // its builder clears 8 bytes
  EXPECT_RC(ErrSizeInvalid, writer.Refusal());
  EXPECT_EQ(Bytes(6, 0xEE), data);

  // A writer made for the request header has no device field slots: a device field refuses and
  // nothing is written.
  Bytes header(16, 0xEE);
  FieldWriter<AsciiCoding> noSlots(header.data(), static_cast<uint32_t>(header.size()));
  noSlots.Device(&point);
  EXPECT_RC(ErrDeviceInvalid, noSlots.Refusal());
  EXPECT_EQ(Bytes(16, 0xEE), header);
}

// ASCII bits are one digit a point, binary bits two a byte (even point high); a field that did
// not arrive or is not hexadecimal fails the reader, which stores nothing.
TEST(CodecFields, ReaderChecksBeforeItStores) {
  const uint8_t binary[] = {0x10, 0x01};
  uint16_t bits[3] = {9, 9, 9};
  FieldReader<BinaryCoding> reader(binary, 2, true);
  reader.Bits(bits, 3);
  EXPECT_TRUE(reader.ok());
  EXPECT_EQ(1, bits[0]);
  EXPECT_EQ(0, bits[1]);
  EXPECT_EQ(0, bits[2]);
  EXPECT_EQ(2u, reader.Length());

  const std::string ascii = "12G4";
  const auto* text = reinterpret_cast<const uint8_t*>(ascii.data());
  uint16_t word = 7;
  FieldReader<AsciiCoding> notHex(text, 4, true);
  notHex.Words(&word, 1);
  EXPECT_FALSE(notHex.ok());
  FieldReader<AsciiCoding> shortOne(text, 2, true);
  EXPECT_EQ(0u, shortOne.U16(&word));
  EXPECT_FALSE(shortOne.ok());
  EXPECT_EQ(7, word);
}

// A response whose length it states itself: the description reads the count, then that many
// words, and a response shorter than its count is refused with the caller's words untouched.
template <typename Codec>
uint32_t CountedRead(const Codec& codec, uint16_t* count, uint16_t* words) {
  return codec.Exchange(
      0x0802, 0x0000, [](auto&) {},
      [&](auto& response) {
        const uint16_t n = response.U16(count);
        response.Words(words, n);
      });
}

// Every field of a response is checked before the first value is stored, so a response that is
// not hexadecimal leaves the caller's values untouched.
TEST(CodecExchange, FieldsAreAllCheckedBeforeAnyIsStored) {
  FrameUnit f;
  auto read = [&f](uint16_t n, uint16_t* values) {
    return lx36::AsciiCodec(f.unit).Exchange(
        0x0802, 0x0000, [](auto&) {}, [&](auto& response) { response.Words(values, n); });
  };
  uint16_t values[3] = {0xEEEE, 0xEEEE, 0xEEEE};
  f.AnswerAscii(0, "12345678zz00");
  EXPECT_RC(ErrResponseShort, read(3, values));
  EXPECT_EQ(0xEEEE, values[0]);
  f.AnswerAscii(0, "1234abcd");
  EXPECT_RC(0, read(2, values));
  EXPECT_EQ(0x1234, values[0]);
  EXPECT_EQ(0xABCD, values[1]);
  EXPECT_EQ(0xEEEE, values[2]);
}

TEST(CodecExchange, ResponsesMayStateTheirOwnLength) {
  FrameUnit f;
  f.AnswerAscii(0,
                "0002"
                "1234"
                "ABCD");
  f.AnswerAscii(0,
                "0003"
                "1234"
                "ABCD");
  uint16_t count = 0;
  uint16_t words[3] = {0xEEEE, 0xEEEE, 0xEEEE};
  EXPECT_RC(0, CountedRead(lx36::AsciiCodec(f.unit), &count, words));
  EXPECT_EQ(2, count);
  EXPECT_EQ(0xABCD, words[1]);
  EXPECT_EQ(0xEEEE, words[2]);
  count = 0;
  words[0] = 0xEEEE;
  EXPECT_RC(ErrResponseShort, CountedRead(lx36::AsciiCodec(f.unit), &count, words));
  EXPECT_EQ(0, count);
  EXPECT_EQ(0xEEEE, words[0]);
}

// A limit is the largest n for which every request described fits: here a request of n words
// with a one-byte count (ASCII: 30 + 2 + 4n <= 2176) and a read of n words (22 + 4n <= 2040).
TEST(CodecExchange, LimitsComeFromTheDescriptions) {
  FrameUnit f;
  auto describe = [](const auto& codec, uint32_t n) {
    const auto points = static_cast<uint16_t>(n);
    codec.Exchange(0x1402, 0x0000, [&](auto& request) {
      request.Count(points, 1);
      request.Words(nullptr, points);
    });
    return CountedRead(codec, nullptr, nullptr);
  };
  FixtureCpuSetLimit(9, 1000);
  EXPECT_EQ(255u, lx36::RequestLimitThatFits(f.unit, 9, describe));
  auto wordsOnly = [](const auto& codec, uint32_t n) {
    return codec.Exchange(
        0x0802, 0x0000, [](auto&) {}, [&](auto& response) { response.Words(nullptr, n); });
  };
  EXPECT_EQ(504u, lx36::RequestLimitThatFits(f.unit, 9, wordsOnly));
}

}  // namespace
}  // namespace lx36test
