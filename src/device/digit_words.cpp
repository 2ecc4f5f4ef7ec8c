#include "device/digit_words.h"

namespace lx36 {
namespace {

// The 16-bit block of a bit number, rounded toward minus infinity.
int64_t Block(int64_t bit) { return bit >= 0 ? bit / 16 : (bit - 15) / 16; }

int64_t LastBit(int64_t start, uint32_t digits) { return start + 4 * static_cast<int64_t>(digits) - 1; }

}  // namespace

int DigitWordCount(int64_t start, uint32_t digits) {
  const int64_t last = LastBit(start, digits);
  if (Block(start) == Block(last)) return 1;
  const int64_t whole = (static_cast<int64_t>(digits) + 3) / 4;
  const int64_t count = whole + (Block(16 * whole + start - 16) != Block(last) ? 1 : 0);
  // A device of 0 digits that starts on a block boundary would count nothing; it is refused
  // when placed, and counting it as one keeps every total an upper bound.
  return count < 1 ? 1 : static_cast<int>(count);
}

bool ExpandDigitWords(int64_t start, uint32_t digits, DigitWords* out) {
  *out = DigitWords();
  const int64_t last = LastBit(start, digits);
  if (Block(start) == Block(last)) {
    out->words[out->count++] = {start, DigitWordUse::kMasked};
    return true;
  }
  if (digits < 1 || digits > 8) return false;
  int64_t next = start;
  if (digits >= 5) {
    out->words[out->count++] = {start, DigitWordUse::kWhole};
    next = start + 16;
  }
  out->words[out->count++] = {next, DigitWordUse::kMasked};
  if (Block(last) > Block(next)) out->words[out->count++] = {last, DigitWordUse::kUnused};
  return true;
}

}  // namespace lx36
