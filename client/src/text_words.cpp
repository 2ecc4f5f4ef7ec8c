#include "text_words.h"

namespace lx36client {

std::vector<uint16_t> TextToWords(const char* text, size_t length, size_t words) {
  std::vector<uint16_t> values(words);
  for (size_t i = 0; i < length; ++i) {
    auto byte = static_cast<uint16_t>(static_cast<unsigned char>(text[i]));
    values[i / 2] = static_cast<uint16_t>(values[i / 2] | (i % 2 == 0 ? byte : byte << 8));
  }
  return values;
}

void WordsToText(const uint16_t* words, size_t count, char* text) {
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) {
    text[n++] = static_cast<char>(words[i] & 0xFF);
    text[n++] = static_cast<char>(words[i] >> 8);
  }
  text[n] = '\0';
}

}  // namespace lx36client
