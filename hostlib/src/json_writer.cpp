#include "lx36host/json_writer.h"

namespace lx36host {

nlohmann::ordered_json SingleByteText(const std::string& text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

JsonObject& JsonObject::Append(const JsonObject& other) {
  for (const auto& member : other.value_.items()) value_[member.key()] = member.value();
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, const std::string& value) {
  value_[key] = SingleByteText(value);
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, const char* value) {
  return Add(key, std::string(value));
}

JsonObject& JsonObject::Add(const std::string& key, int64_t value) {
  value_[key] = value;
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, bool value) {
  value_[key] = value;
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, const std::vector<uint16_t>& values) {
  value_[key] = values;
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, const std::vector<std::string>& values) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const std::string& value : values) list.push_back(SingleByteText(value));
  value_[key] = std::move(list);
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, const JsonObject& value) {
  value_[key] = value.value_;
  return *this;
}

JsonObject& JsonObject::AddJson(const std::string& key, const nlohmann::ordered_json& value) {
  value_[key] = value;
  return *this;
}

JsonObject& JsonObject::Add(const std::string& key, const std::vector<JsonObject>& values) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const JsonObject& value : values) list.push_back(value.value_);
  value_[key] = std::move(list);
  return *this;
}

std::string JsonObject::Text() const { return value_.dump(-1, ' ', true); }

}  // namespace lx36host
