// What moving a request's payload costs at the least: a copy of its bytes (binary coding) and a
// table-driven conversion between words and four hexadecimal digits each (ASCII coding).
#ifndef LX36_BENCH_BASELINES_H
#define LX36_BENCH_BASELINES_H

#include <cstddef>
#include <cstdint>

namespace lx36bench {

void CopyBytes(const uint8_t* from, size_t bytes, uint8_t* to);
// Four upper-case digits a word; returns false on a character that is not a digit.
bool HexDecodeWords(const char* text, size_t words, uint16_t* values);
void HexEncodeWords(const uint16_t* values, size_t words, char* text);

}  // namespace lx36bench

#endif
