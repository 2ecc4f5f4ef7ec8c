/*
 * Copies bytes, or converts between 16-bit words and hexadecimal text, by table lookup. Both
 * conversions put the most significant digit first, so encoding 0x12AB gives "12AB" and decoding
 * that gives the word back. The caller sizes the buffers at four characters a word; no terminator
 * is written.
 */
#include "baselines.h"

#include <array>
#include <cstring>

namespace lx36bench {
namespace {

// Digit value of every character, 0xFF where it is not a hexadecimal digit.
constexpr std::array<uint8_t, 256> MakeDigitTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) entry = 0xFF;
  for (int c = 0; c < 10; ++c) table['0' + c] = static_cast<uint8_t>(c);
  for (int c = 0; c < 6; ++c) table['A' + c] = table['a' + c] = static_cast<uint8_t>(10 + c);
  return table;
}
constexpr std::array<uint8_t, 256> kDigits = MakeDigitTable();
constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace

void CopyBytes(const uint8_t* from, size_t bytes, uint8_t* to) { std::memcpy(to, from, bytes); }

bool HexDecodeWords(const char* text, size_t words, uint16_t* values) {
  uint8_t bad = 0;
  for (size_t i = 0; i < words; ++i) {
    const auto* c = reinterpret_cast<const uint8_t*>(text + 4 * i);
    const uint8_t d0 = kDigits[c[0]];
    const uint8_t d1 = kDigits[c[1]];
    const uint8_t d2 = kDigits[c[2]];
    const uint8_t d3 = kDigits[c[3]];
    // Errors are gathered rather than branched on: a digit is at most 0x0F and a non-digit 0xFF,
    // so high bits left in bad mean failure. The values are written even then.
    bad |= static_cast<uint8_t>(d0 | d1 | d2 | d3);
    values[i] = static_cast<uint16_t>(d0 << 12 | d1 << 8 | d2 << 4 | d3);
  }
  return (bad & 0xF0) == 0;
}

void HexEncodeWords(const uint16_t* values, size_t words, char* text) {
  for (size_t i = 0; i < words; ++i) {
    const uint16_t v = values[i];
    char* out = text + 4 * i;
    out[0] = kHex[v >> 12];
    out[1] = kHex[(v >> 8) & 0xF];
    out[2] = kHex[(v >> 4) & 0xF];
    out[3] = kHex[v & 0xF];
  }
}

}  // namespace lx36bench
