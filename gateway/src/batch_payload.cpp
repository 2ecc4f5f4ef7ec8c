/*
 * Builds the batch message by appending to one string. The constructor does what depends on the
 * tags alone, sorting their indexes by name and escaping each name; Text then walks that order
 * every cycle and appends the entries flagged as changed, with AppendJson writing their values.
 */
#include "batch_payload.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace lx36gate {

BatchPayload::BatchPayload(const std::vector<Tag>& tags) : order_(tags.size()) {
  std::iota(order_.begin(), order_.end(), size_t{0});
  std::sort(order_.begin(), order_.end(),
            [&tags](size_t a, size_t b) { return tags[a].name < tags[b].name; });
  // keys_ stays in the tags' own order, as changed and values do, so one index i from order_ fits
  // all three.
  keys_.reserve(tags.size());
  for (const Tag& tag : tags) keys_.push_back(nlohmann::json(tag.name).dump() + ":");
}

std::string BatchPayload::Text(const std::string& t, const std::vector<char>& changed,
                               const std::vector<nlohmann::json>& values) {
  std::string out;
  out.reserve(lastSize_ + 64);
  out += R"({"q":"good","t":)";
  AppendJson(t, &out);
  out += R"(,"v":{)";
  bool first = true;
  for (const size_t i : order_) {
    if (changed[i] == 0) continue;
    if (!first) out += ',';
    first = false;
    out += keys_[i];
    AppendJson(values[i], &out);
  }
  out += "}}";
  lastSize_ = out.size();
  return out;
}

void AppendJson(const nlohmann::json& value, std::string* out) {
  // The longest 64-bit integers take 20 characters, as -9223372036854775808 does, so to_chars
  // cannot run out of room and end.ec needs no check.
  char digits[24];
  std::to_chars_result end{};
  switch (value.type()) {
    case nlohmann::json::value_t::number_integer:
      end = std::to_chars(digits, digits + sizeof digits, value.get<int64_t>());
      out->append(digits, end.ptr);
      return;
    case nlohmann::json::value_t::number_unsigned:
      end = std::to_chars(digits, digits + sizeof digits, value.get<uint64_t>());
      out->append(digits, end.ptr);
      return;
    case nlohmann::json::value_t::boolean:
      *out += value.get<bool>() ? "true" : "false";
      return;
    case nlohmann::json::value_t::null:
      *out += "null";
      return;
    default:  // floats and text: their exact forms are the library's
      *out += value.dump();
      return;
  }
}

}  // namespace lx36gate
