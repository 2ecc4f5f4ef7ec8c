// Output for people: aligned tables, word rows and hex dumps.
#ifndef LX36CTL_TEXT_OUTPUT_H
#define LX36CTL_TEXT_OUTPUT_H

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace lx36ctl {

// Columns padded to their widest cell; cells of columns marked right-aligned are padded on the
// left. The header row is underlined.
class TextTable {
 public:
  explicit TextTable(std::vector<std::string> headers, std::vector<bool> rightAligned = {});
  void AddRow(std::vector<std::string> cells);
  void Print(FILE* out) const;

 private:
  std::vector<std::string> headers_;
  std::vector<bool> rightAligned_;
  std::vector<std::vector<std::string>> rows_;
};

std::string HexWord(uint16_t value);     // "0x001F"
std::string BinaryWord(uint16_t value);  // "0000 0000 0001 1111"

// Words with their labels: a row per word (label, hex, unsigned, signed, bits) for short
// lists; rows of 8 words in hexadecimal, labelled by their first word, for long ones.
void PrintWordTable(FILE* out, const char* labelHeader, const std::function<std::string(size_t)>& label,
                    const std::vector<uint16_t>& values);

// The bytes as text: printable ASCII as it is, every other byte as '.'.
std::string PrintableText(const uint8_t* bytes, size_t count);

// Rows of 16 bytes: the address of the first byte (hexadecimal), the bytes, and their text
// (PrintableText).
void PrintHexDump(FILE* out, uint32_t firstAddress, const std::vector<uint8_t>& bytes);

}  // namespace lx36ctl

#endif
