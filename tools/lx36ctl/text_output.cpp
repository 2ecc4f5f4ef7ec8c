/*
 * Lays out tables, words and bytes as plain text. TextTable stores its rows and measures them only
 * in Print, because a column's width depends on all of its cells. PrintWordTable uses such a table
 * for a short list and builds a single string for a long one, while PrintHexDump writes straight
 * to the stream. Widths are counted in bytes.
 */
#include "text_output.h"

#include <algorithm>
#include <cstring>

namespace lx36ctl {

TextTable::TextTable(std::vector<std::string> headers, std::vector<bool> rightAligned)
    : headers_(std::move(headers)), rightAligned_(std::move(rightAligned)) {
  // Columns without a flag become left-aligned and surplus flags are dropped, so Print can index
  // rightAligned_ by any header column.
  rightAligned_.resize(headers_.size(), false);
}

void TextTable::AddRow(std::vector<std::string> cells) {
  // A short row gains empty cells and a long one loses its surplus. Print depends on this, since
  // it indexes widths by the cell's column.
  cells.resize(headers_.size());
  rows_.push_back(std::move(cells));
}

void TextTable::Print(FILE* out) const {
  std::vector<size_t> widths(headers_.size());
  for (size_t c = 0; c < headers_.size(); ++c) widths[c] = headers_[c].size();
  for (const auto& row : rows_) {
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  // The padding cannot underflow, because widths already holds the longest cell of each column. In
  // a right-aligned column 5 wide, "42" becomes "   42".
  auto printRow = [&](const std::vector<std::string>& cells) {
    std::string line;
    for (size_t c = 0; c < cells.size(); ++c) {
      std::string pad(widths[c] - cells[c].size(), ' ');
      if (c > 0) line += "  ";
      line += rightAligned_[c] ? pad + cells[c] : cells[c] + pad;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::fprintf(out, "%s\n", line.c_str());
  };
  printRow(headers_);
  std::vector<std::string> rule;
  rule.reserve(widths.size());
  // The rule goes through printRow like any row, so its dashes keep the same two-space gaps as the
  // cells.
  for (size_t width : widths) rule.emplace_back(width, '-');
  printRow(rule);
  for (const auto& row : rows_) printRow(row);
}

std::string HexWord(uint16_t value) {
  char text[8];
  std::snprintf(text, sizeof(text), "0x%04X", value);
  return text;
}

std::string BinaryWord(uint16_t value) {
  std::string text;
  for (int bit = 15; bit >= 0; --bit) {
    text += (value >> bit) & 1 ? '1' : '0';
    // A space follows bits 12, 8 and 4 but not bit 0, so 0x8001 gives "1000 0000 0000 0001".
    if (bit % 4 == 0 && bit > 0) text += ' ';
  }
  return text;
}

// 32 words still get a row each, with 0xFFFE shown as 65534 and -2. 33 words take the long form:
// five rows, the last holding one word. label is called for every index in the short form, but
// only for each row's first index in the long one.
void PrintWordTable(FILE* out, const char* labelHeader, const std::function<std::string(size_t)>& label,
                    const std::vector<uint16_t>& values) {
  constexpr size_t kShortList = 32;
  constexpr size_t kPerRow = 8;
  if (values.size() <= kShortList) {
    TextTable table({labelHeader, "hex", "unsigned", "signed", "bits"}, {false, false, true, true, false});
    for (size_t i = 0; i < values.size(); ++i) {
      table.AddRow({label(i), HexWord(values[i]), std::to_string(values[i]),
                    std::to_string(static_cast<int16_t>(values[i])), BinaryWord(values[i])});
    }
    table.Print(out);
    return;
  }
  // A long list is eight words a row, built as one text and written at once: the rows are most of
  // what a large read costs, so no row goes through a table of cells or a call of its own.
  std::vector<std::string> labels;
  size_t labelWidth = std::strlen(labelHeader);
  for (size_t row = 0; row < values.size(); row += kPerRow) {
    labels.push_back(label(row));
    labelWidth = std::max(labelWidth, labels.back().size());
  }
  std::string text;
  // Each word takes six characters, two spaces and four digits, and each line one more for its
  // newline; the 2 covers the header and the rule. With labels 5 wide, 40 words need (5 + 48 + 1)
  // * 7 = 378 bytes.
  text.reserve((labelWidth + 6 * kPerRow + 1) * (labels.size() + 2));
  auto endLine = [&text] {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    text += '\n';
  };
  text += labelHeader;
  text.append(labelWidth - std::strlen(labelHeader), ' ');
  for (size_t c = 0; c < kPerRow; ++c) text += "  +" + std::to_string(c) + "  ";
  endLine();
  text.append(labelWidth, '-');
  for (size_t c = 0; c < kPerRow; ++c) text += "  ----";
  endLine();
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t row = 0; row < values.size(); row += kPerRow) {
    const std::string& rowLabel = labels[row / kPerRow];
    text += rowLabel;
    text.append(labelWidth - rowLabel.size(), ' ');
    for (size_t i = row; i < row + kPerRow && i < values.size(); ++i) {
      const uint16_t v = values[i];
      // The shifts pick the four digits from the highest down, so 0x1A2F appends "  1A2F", as wide
      // as the "  +0  " heading above it.
      const char digits[6] = {' ',          ' ', kHex[v >> 12], kHex[(v >> 8) & 0xF], kHex[(v >> 4) & 0xF],
                              kHex[v & 0xF]};
      text.append(digits, sizeof digits);
    }
    endLine();
  }
  std::fwrite(text.data(), 1, text.size(), out);
}

// The result has exactly count characters and no zero byte, which lets PrintHexDump print it with
// %s. The bytes 48 00 7E give "H.~".
std::string PrintableText(const uint8_t* bytes, size_t count) {
  std::string text;
  text.reserve(count);
  for (size_t i = 0; i < count; ++i)
    text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '.';
  return text;
}

// 20 bytes from address 0x100 give the rows 00000100 and 00000110, the second with 4 bytes. An
// empty vector prints nothing.
void PrintHexDump(FILE* out, uint32_t firstAddress, const std::vector<uint8_t>& bytes) {
  for (size_t row = 0; row < bytes.size(); row += 16) {
    std::fprintf(out, "%08X ", static_cast<unsigned>(firstAddress + row));
    for (size_t i = row; i < row + 16; ++i) {
      if (i == row + 8) std::fprintf(out, " ");
      if (i < bytes.size()) {
        std::fprintf(out, " %02X", bytes[i]);
      } else {
        // Three spaces stand in for a missing byte, so the text column of a short last row lines
        // up with the rows above.
        std::fprintf(out, "   ");
      }
    }
    const size_t count = bytes.size() - row < 16 ? bytes.size() - row : 16;
    std::fprintf(out, "  |%s|\n", PrintableText(bytes.data() + row, count).c_str());
  }
}

}  // namespace lx36ctl
