#include "group/tag_text.h"

#include <cctype>
#include <cstring>

namespace lx36client {
namespace {

struct TypeRow {
  const char* name;
  TagType type;
  int32_t words;
};

constexpr TypeRow kTypes[] = {
    {"bit", TagType::kBit, 0},         {"int16", TagType::kInt16, 1},   {"uint16", TagType::kUInt16, 1},
    {"int32", TagType::kInt32, 2},     {"uint32", TagType::kUInt32, 2}, {"float32", TagType::kFloat32, 2},
    {"float64", TagType::kFloat64, 4}, {"text", TagType::kText, 1},
};

const char* const kTypeList = "bit, int16, uint16, int32, uint32, float32, float64, text[N]";

const TypeRow* FindType(const std::string& name) {
  for (const TypeRow& row : kTypes) {
    if (name == row.name) return &row;
  }
  return nullptr;
}

// A count of decimal digits only, 1 to kMostTagElements.
bool ReadCount(const std::string& digits, int32_t* count) {
  if (digits.empty() || digits.size() > 8) return false;
  int32_t value = 0;
  for (char c : digits) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMostTagElements) return false;
  *count = value;
  return true;
}

}  // namespace

const char* TagTypeName(TagType type) {
  for (const TypeRow& row : kTypes) {
    if (row.type == type) return row.name;
  }
  return "?";
}

int32_t WordsPerElement(TagType type) {
  for (const TypeRow& row : kTypes) {
    if (row.type == type) return row.words;
  }
  return 1;
}

bool ParseTagText(const std::string& text, TagText* out, std::string* why) {
  *out = TagText{};
  size_t colon = text.find(':');
  out->device = text.substr(0, colon);
  if (out->device.empty()) {
    *why = "no device name before the type";
    return false;
  }
  for (char c : out->device) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.') {
      *why = "a device name holds letters, digits and '.' only";
      return false;
    }
  }
  if (colon == std::string::npos) return true;
  std::string type = text.substr(colon + 1);
  std::string count;
  size_t open = type.find('[');
  if (open != std::string::npos) {
    if (type.back() != ']') {
      *why = "a count is written in brackets at the end: float32[4]";
      return false;
    }
    count = type.substr(open + 1, type.size() - open - 2);
    type = type.substr(0, open);
  }
  const TypeRow* row = FindType(type);
  if (row == nullptr) {
    *why = "unknown type \"" + type + "\"; types are " + kTypeList;
    return false;
  }
  out->typed = true;
  out->type = row->type;
  if (open != std::string::npos && !ReadCount(count, &out->count)) {
    *why = "the count \"" + count + "\" is not a whole number from 1 to " + std::to_string(kMostTagElements);
    return false;
  }
  if (row->type == TagType::kText && open == std::string::npos) {
    *why = "text needs its length in words: text[N]";
    return false;
  }
  out->array = open != std::string::npos && row->type != TagType::kText;
  return true;
}

}  // namespace lx36client
