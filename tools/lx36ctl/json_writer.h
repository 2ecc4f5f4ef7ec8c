// A small builder for the one JSON object each subcommand prints with --json.
#ifndef LX36CTL_JSON_WRITER_H
#define LX36CTL_JSON_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace lx36ctl {

class JsonObject {
 public:
  JsonObject& Add(const std::string& key, const std::string& value);
  JsonObject& Add(const std::string& key, const char* value);
  JsonObject& Add(const std::string& key, int64_t value);
  JsonObject& Add(const std::string& key, bool value);
  JsonObject& Add(const std::string& key, const std::vector<uint16_t>& values);
  JsonObject& Add(const std::string& key, const std::vector<std::string>& values);
  JsonObject& Add(const std::string& key, const JsonObject& value);
  JsonObject& Add(const std::string& key, const std::vector<JsonObject>& values);
  // Adds every member of other after the members already here.
  JsonObject& Append(const JsonObject& other);
  // value is already JSON text.
  JsonObject& AddRaw(const std::string& key, const std::string& value);

  std::string Text() const { return "{" + body_ + "}"; }

 private:
  std::string body_;
};

std::string JsonQuoted(const std::string& text);

}  // namespace lx36ctl

#endif
