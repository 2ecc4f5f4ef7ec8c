// The places of the drive keywords in the requests the wire trace prints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/frames.h"
#include "keyword_mask.h"

namespace {

using lx36test::AsciiRequest;
using lx36test::BinaryRequest;

// Turns the filled part of the array into (offset, length) pairs, so that a test can compare all
// places with one ==. The array has room for two places, the largest number a request in these
// tests carries.
std::vector<std::pair<size_t, size_t>> Places(const std::vector<uint8_t>& frame) {
  lx36port::KeywordPlace places[2];
  const size_t n = lx36port::KeywordPlaces(frame.data(), frame.size(), places);
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = 0; i < n; ++i) out.emplace_back(places[i].at, places[i].length);
  return out;
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Twelve characters, of which only the first six are expected to be masked; the "01" and "0001"
// behind them stay readable.
const std::string kBlock =
    "123456"
    "01"
    "0001";
const std::string kName = "MAIN    TPG ";

TEST(KeywordMask, FileRequestsWithADriveBlock) {
  using Places = std::vector<std::pair<size_t, size_t>>;
  // The local alias hides the function of the same name, so the calls need the leading :: to reach
  // it.
  EXPECT_EQ((Places{{30, 6}}), ::Places(Bytes(AsciiRequest(0x0203, 0, kBlock + kName))));
  EXPECT_EQ((Places{{30, 6}}), ::Places(Bytes(AsciiRequest(0x1207, 0, kBlock))));
  // The second place follows from the text between the two blocks: 30 + 12 (block) + 4 + 12 (name)
  // + 8 + 4 + 4 = 74.
  EXPECT_EQ((Places{{30, 6}, {74, 6}}),
            ::Places(Bytes(AsciiRequest(0x1206, 0,
                                        kBlock + "0001" + kName +
                                            "00000000"
                                            "0010"
                                            "0001" +
                                            kBlock + "0002" + kName + "00000000"))));
  EXPECT_EQ((Places{{16, 3}}), ::Places(BinaryRequest(0x0206, 0, std::vector<uint8_t>(26, 0x12))));
  // The two places are 28 bytes apart against 44 in ASCII, because the name keeps its 12 bytes
  // while the other 32 characters halve to 16.
  EXPECT_EQ((Places{{16, 3}, {44, 3}}), ::Places(BinaryRequest(0x1206, 0, std::vector<uint8_t>(52, 0x12))));
  // A request cut short is masked as far as it goes.
  EXPECT_EQ((Places{{30, 2}}), ::Places(Bytes(AsciiRequest(0x0203, 0, "12"))));
}

TEST(KeywordMask, OtherFramesCarryNone) {
  // This request carries the same name text as the file requests above but no block, so a match on
  // the name alone must not yield a place.
  EXPECT_TRUE(::Places(Bytes(AsciiRequest(0x0808, 1,
                                          "0000"
                                          "0001"
                                          "0002" +
                                              kName)))
                  .empty());
  EXPECT_TRUE(::Places(BinaryRequest(0x0808, 1, std::vector<uint8_t>(18, 0))).empty());
  EXPECT_TRUE(::Places(Bytes(AsciiRequest(0x0401, 0,
                                          "D*000100"
                                          "0003")))
                  .empty());
  EXPECT_TRUE(::Places(Bytes(lx36test::AsciiAnswer(0,
                                                   "0001"
                                                   "00000010")))
                  .empty());
  // Four characters end long before offset 30, so there is nothing to mask.
  EXPECT_TRUE(::Places(Bytes("5000")).empty());
  // An empty vector may hand over a null data pointer, so the size has to be checked before a byte
  // is read.
  EXPECT_TRUE(::Places({}).empty());
}

}  // namespace
