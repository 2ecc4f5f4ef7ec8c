/*
 * Holds the rules for tag types: which type names are accepted, how a number read becomes JSON,
 * when a change is worth publishing and which values may be written. One table gives each type its
 * name and range, and CheckTagString, TagTypeName and NumberToWrite all draw on it. Nothing here
 * keeps state between calls, so pollers can use it from their own threads without a lock.
 */
#include "tag.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace lx36gate {
namespace {

struct TypeFact {
  const char* name;
  TagType type;
  double low;
  double high;
};

constexpr double kFloat32Most = std::numeric_limits<float>::max();
constexpr double kFloat64Most = std::numeric_limits<double>::max();

// Rows stand in the order of TagType, because Fact uses the enum value as the index; a new type
// needs its row at the same place.
constexpr TypeFact kTypes[] = {
    {"bit", TagType::kBit, 0, 1},
    {"int16", TagType::kInt16, -32768, 32767},
    {"uint16", TagType::kUInt16, 0, 65535},
    {"int32", TagType::kInt32, -2147483648.0, 2147483647.0},
    {"uint32", TagType::kUInt32, 0, 4294967295.0},
    {"float32", TagType::kFloat32, -kFloat32Most, kFloat32Most},
    {"float64", TagType::kFloat64, -kFloat64Most, kFloat64Most},
};

const TypeFact& Fact(TagType type) { return kTypes[static_cast<int>(type)]; }

bool IsFloat(TagType type) { return type == TagType::kFloat32 || type == TagType::kFloat64; }

}  // namespace

bool CheckTagString(const std::string& text, std::string* error) {
  const size_t colon = text.find(':');
  // Without a colon, find gives npos and substr then takes the whole text as the device.
  const std::string device = text.substr(0, colon);
  bool ok = !device.empty() && device.size() <= 16;
  for (char c : device) {
    ok = ok && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.');
  }
  if (!ok) {
    *error = "tag \"" + text + "\": a device is upper-case letters and a number (D100, X1F, M10, D200.3)";
    return false;
  }
  if (colon == std::string::npos) return true;
  const std::string type = text.substr(colon + 1);
  for (const TypeFact& f : kTypes) {
    if (type == f.name) return true;
  }
  *error = "tag \"" + text +
           "\": the gateway publishes bit, int16, uint16, int32, uint32, float32 or float64, not \"" + type +
           "\"";
  return false;
}

bool TagTypeOf(int32_t groupType, int32_t elements, TagType* type) {
  // Tested before the cast, so that a type from here stays within the table Fact indexes.
  if (groupType < 0 || groupType > static_cast<int32_t>(TagType::kFloat64) || elements != 1) return false;
  *type = static_cast<TagType>(groupType);
  return true;
}

const char* TagTypeName(TagType type) { return Fact(type).name; }

nlohmann::json TagValue(TagType type, double number) {
  if (type == TagType::kBit) return number != 0;
  if (IsFloat(type)) {
    if (!std::isfinite(number)) return nullptr;  // JSON has no such number
    if (type == TagType::kFloat64) return number;
    // A float32 as its shortest decimal that reads back the same, not as the double it widens to.
    const auto f = static_cast<float>(number);
    char text[32];
    // Nine digits always suffice for a float32. For 0.1f six already read back the same, so 0.1 is
    // published rather than 0.10000000149011612.
    for (int digits = 6; digits <= 9; ++digits) {
      std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
      if (std::strtof(text, nullptr) == f) break;
    }
    return std::strtod(text, nullptr);
  }
  return static_cast<int64_t>(number);
}

bool Changed(const Tag& tag, const nlohmann::json& last, const nlohmann::json& value) {
  // Nulls and bools have no distance between them, so any difference counts and the deadband is
  // ignored.
  if (last.is_null() || value.is_null() || !value.is_number() || !last.is_number()) return last != value;
  // Strictly more: with a deadband of 0.5 and a last value of 10, 10.5 is no change but 10.6 is.
  return std::fabs(value.get<double>() - last.get<double>()) > tag.deadband;
}

bool NumberToWrite(const Tag& tag, TagType type, const nlohmann::json& value, double* number,
                   std::string* error) {
  const TypeFact& f = Fact(type);
  const std::string what = tag.name + " (" + f.name + " at " + tag.text.substr(0, tag.text.find(':')) + ")";
  if (type == TagType::kBit) {
    if (value.is_boolean() ||
        (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() <= 1)) {
      *number = value.is_boolean() ? (value.get<bool>() ? 1 : 0) : value.get<double>();
      return true;
    }
    *error = what + " takes true, false, 0 or 1, not " + value.dump();
    return false;
  }
  const bool integer = !IsFloat(type);
  const bool isNumber = value.is_number() && !value.is_boolean();
  const double v = isNumber ? value.get<double>() : 0;
  // Integer types accept a float without a fraction: 3.0 passes for int16, while 3.5 and 40000 do
  // not. On refusal *number is left untouched.
  if (!isNumber || !std::isfinite(v) || v < f.low || v > f.high || (integer && std::floor(v) != v)) {
    char range[96];
    std::snprintf(range, sizeof range, integer ? "an integer from %.0f to %.0f" : "a number from %g to %g",
                  f.low, f.high);
    *error = what + " takes " + range + ", not " + value.dump();
    return false;
  }
  *number = v;
  return true;
}

}  // namespace lx36gate
