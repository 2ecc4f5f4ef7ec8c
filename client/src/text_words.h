// Text in words: two characters a word, the first in the low byte, padded with 0 characters.
#ifndef LX36CLIENT_TEXT_WORDS_H
#define LX36CLIENT_TEXT_WORDS_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lx36client {

// The words words that hold length characters of text (length <= 2 * words).
std::vector<uint16_t> TextToWords(const char* text, size_t length, size_t words);

// The characters of count words into text (2 * count + 1 bytes), with a terminator after them.
void WordsToText(const uint16_t* words, size_t count, char* text);

}  // namespace lx36client

#endif
