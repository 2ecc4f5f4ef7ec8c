// The one JSON object each subcommand prints with --json, built on nlohmann-json. Members keep
// the order they were added in.
#ifndef LX36HOST_JSON_WRITER_H
#define LX36HOST_JSON_WRITER_H

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace lx36host {

class JsonObject {
 public:
  // Texts are single-byte strings (device names, frame text): each byte is one character, so a
  // byte above 0x7F becomes the character of that number and never makes the output invalid.
  JsonObject& Add(const std::string& key, const std::string& value);
  JsonObject& Add(const std::string& key, const char* value);
  JsonObject& Add(const std::string& key, int64_t value);
  JsonObject& Add(const std::string& key, bool value);
  JsonObject& Add(const std::string& key, const std::vector<uint16_t>& values);
  JsonObject& Add(const std::string& key, const std::vector<std::string>& values);
  JsonObject& Add(const std::string& key, const JsonObject& value);
  JsonObject& Add(const std::string& key, const std::vector<JsonObject>& values);
  // Any value already built as JSON (null, a number, an array ...).
  JsonObject& AddJson(const std::string& key, const nlohmann::ordered_json& value);
  // Adds every member of other after the members already here.
  JsonObject& Append(const JsonObject& other);

  // Compact text, with every character outside ASCII escaped.
  std::string Text() const;
  const nlohmann::ordered_json& value() const { return value_; }

 private:
  nlohmann::ordered_json value_ = nlohmann::ordered_json::object();
};

// A single-byte string as JSON text: each byte read as the character of that number.
nlohmann::ordered_json SingleByteText(const std::string& text);

}  // namespace lx36host

#endif
