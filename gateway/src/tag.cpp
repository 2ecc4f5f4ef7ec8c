#include "tag.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace lx36gate {
namespace {

struct TypeFact {
  const char* name;
  TagType type;
  int words;
  double low;
  double high;
};

constexpr TypeFact kTypes[] = {
    {"u16", TagType::kU16, 1, 0, 65535},
    {"i16", TagType::kI16, 1, -32768, 32767},
    {"u32", TagType::kU32, 2, 0, 4294967295.0},
    {"i32", TagType::kI32, 2, -2147483648.0, 2147483647.0},
    {"f32", TagType::kF32, 2, -static_cast<double>(std::numeric_limits<float>::max()),
     static_cast<double>(std::numeric_limits<float>::max())},
    {"bool", TagType::kBool, 0, 0, 1},
};

const TypeFact& Fact(TagType type) {
  for (const TypeFact& f : kTypes) {
    if (f.type == type) return f;
  }
  return kTypes[0];
}

}  // namespace

bool ParseTagString(const std::string& text, Tag* tag, std::string* error) {
  const size_t colon = text.find(':');
  const std::string device = text.substr(0, colon);
  const std::string type = colon == std::string::npos ? "u16" : text.substr(colon + 1);
  bool letters = false;
  bool digits = false;
  for (char c : device) {
    if (c >= 'A' && c <= 'Z' && !digits) {
      letters = true;
    } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
      digits = true;
    } else {
      digits = false;
      letters = false;
      break;
    }
  }
  if (!letters || !digits || device.size() > 12) {
    *error = "tag \"" + text + "\": a device is upper-case letters and a number (D100, X1F, M10)";
    return false;
  }
  for (const TypeFact& f : kTypes) {
    if (type == f.name) {
      tag->device = device;
      tag->type = f.type;
      return true;
    }
  }
  *error = "tag \"" + text + "\": the type is u16, i16, u32, i32, f32 or bool, not \"" + type + "\"";
  return false;
}

const char* TagTypeName(TagType type) { return Fact(type).name; }

int TagWords(TagType type) { return Fact(type).words; }

nlohmann::json TagValue(TagType type, const uint16_t* words) {
  const uint32_t pair = words[0] | static_cast<uint32_t>(TagWords(type) == 2 ? words[1] : 0) << 16;
  switch (type) {
    case TagType::kU16:
      return words[0];
    case TagType::kI16:
      return static_cast<int16_t>(words[0]);
    case TagType::kU32:
      return pair;
    case TagType::kI32:
      return static_cast<int32_t>(pair);
    case TagType::kF32: {
      float f = 0;
      std::memcpy(&f, &pair, sizeof f);
      if (!std::isfinite(f)) return nullptr;  // JSON has no such number
      return f;
    }
    case TagType::kBool:
      return words[0] != 0;
  }
  return nullptr;
}

bool Changed(const Tag& tag, const nlohmann::json& last, const nlohmann::json& value) {
  if (last.is_null() || value.is_null() || last.type() != value.type()) return last != value;
  if (!value.is_number()) return last != value;
  return std::fabs(value.get<double>() - last.get<double>()) > tag.deadband;
}

bool WordsToWrite(const Tag& tag, const nlohmann::json& value, uint16_t* words, std::string* error) {
  const TypeFact& f = Fact(tag.type);
  const std::string what = tag.name + " (" + tag.device + ":" + f.name + ")";
  if (tag.type == TagType::kBool) {
    if (value.is_boolean() ||
        (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 1)) {
      words[0] = value.is_boolean() ? (value.get<bool>() ? 1 : 0) : value.get<uint16_t>();
      return true;
    }
    *error = what + " takes true, false, 0 or 1, not " + value.dump();
    return false;
  }
  const bool integer = tag.type != TagType::kF32;
  const bool number =
      integer ? value.is_number_integer() ||
                    (value.is_number_float() && std::floor(value.get<double>()) == value.get<double>())
              : value.is_number();
  const double v = number ? value.get<double>() : 0;
  if (!number || !std::isfinite(v) || v < f.low || v > f.high) {
    char range[96];
    std::snprintf(range, sizeof range, integer ? "%s from %.0f to %.0f" : "%s from %g to %g",
                  integer ? "an integer" : "a number", f.low, f.high);
    *error = what + " takes " + range + ", not " + value.dump();
    return false;
  }
  uint32_t pair = 0;
  if (tag.type == TagType::kF32) {
    const auto f32 = static_cast<float>(v);
    std::memcpy(&pair, &f32, sizeof pair);
  } else if (tag.type == TagType::kI32 || tag.type == TagType::kI16) {
    pair = static_cast<uint32_t>(value.get<int64_t>());
  } else {
    pair = static_cast<uint32_t>(value.get<uint64_t>());
  }
  words[0] = static_cast<uint16_t>(pair);
  words[1] = TagWords(tag.type) == 2 ? static_cast<uint16_t>(pair >> 16) : 0;
  return true;
}

}  // namespace lx36gate
