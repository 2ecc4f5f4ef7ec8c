// Bit devices read as words: 16 points a word, the lowest device number in the lowest bit.
#ifndef LX36CLIENT_BIT_WORDS_H
#define LX36CLIENT_BIT_WORDS_H

#include <cstddef>
#include <cstdint>

namespace lx36client {

// The point at position (counted from the first word's lowest bit) of words, as 0 or 1.
inline uint16_t BitOfWords(const uint16_t* words, size_t position) {
  return static_cast<uint16_t>(words[position / 16] >> (position % 16) & 1);
}

}  // namespace lx36client

#endif
