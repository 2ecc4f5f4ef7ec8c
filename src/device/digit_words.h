#ifndef LX36_DEVICE_DIGIT_WORDS_H
#define LX36_DEVICE_DIGIT_WORDS_H

#include <cstdint>

namespace lx36 {

// How a digit-specified bit device (4 x digits bits from bit number s) is read as controller
// words, by random read and by the monitor alike. A device within one 16-bit block is one word,
// masked to its digits. One that crosses a block boundary is read as: for 5 to 8 digits a whole
// word at s and the rest from s + 16; for 1 to 4 digits its digits from s; then, when its last
// bit lies in a later block than that word, one more word at the last bit, read and unused.
enum class DigitWordUse {
  kWhole,   // all 16 bits are a value
  kMasked,  // the low 4 x (digits mod 4) bits are a value (all 16 when digits mod 4 is 0)
  kUnused,  // read so that the controller covers the device; yields no value
};

struct DigitWord {
  int64_t number;
  DigitWordUse use;
};

struct DigitWords {
  int count = 0;
  DigitWord words[3] = {};
};

// The number of words the device takes, counted before it is placed: also for digit counts
// that ExpandDigitWords refuses; at least 1.
int DigitWordCount(int64_t start, uint32_t digits);

// The words of the device in ascending number; false for a device that crosses a block
// boundary with a digit count outside 1 to 8.
bool ExpandDigitWords(int64_t start, uint32_t digits, DigitWords* out);

}  // namespace lx36

#endif
