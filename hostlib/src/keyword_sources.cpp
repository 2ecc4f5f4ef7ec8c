#include "lx36host/keyword_sources.h"

#include <cstdlib>

#include "lx36host/secret_file.h"

namespace lx36host {
namespace {

constexpr char kEnvironmentName[] = "LX36_KEYWORDS";

}  // namespace

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ParseDriveKeywords(const std::string& text, DriveKeywords* keywords, std::string* error) {
  size_t entry = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find_first_of(",\n", start);
    if (end == std::string::npos) end = text.size();
    std::string item = text.substr(start, end - start);
    item = Trimmed(item.substr(0, item.find('#')));
    start = end + 1;
    if (item.empty()) continue;
    ++entry;
    const size_t equals = item.find('=');
    int64_t drive = 0;
    if (equals == std::string::npos || !ParseInteger(Trimmed(item.substr(0, equals)), 0, 4, &drive)) {
      *error = "keyword entry " + std::to_string(entry) + " is not DRIVE=DIGITS with a drive from 0 to 4";
      return false;
    }
    (*keywords)[static_cast<int32_t>(drive)] = Trimmed(item.substr(equals + 1));
  }
  return true;
}

bool GatherDriveKeywords(const GlobalOptions& options, DriveKeywords* keywords, std::string* error) {
  const std::string& path = options.keywordFile;
  if (!path.empty()) {
    std::string text;
    const SecretFileWords words{"the keyword file", "add --keyword-file-unsafe"};
    if (!ReadSecretFile(path, words, options.keywordFileUnsafe, &text, error)) return false;
    std::string problem;
    if (!ParseDriveKeywords(text, keywords, &problem)) {
      *error = "the keyword file '" + path + "': " + problem;
      return false;
    }
  }
  if (const char* value = std::getenv(kEnvironmentName)) {
    std::string problem;
    if (!ParseDriveKeywords(value, keywords, &problem)) {
      *error = std::string(kEnvironmentName) + ": " + problem;
      return false;
    }
  }
  return true;
}

uint32_t SetDriveKeywords(Lx36Client* client, const DriveKeywords& keywords, int32_t* drive) {
  for (const auto& entry : keywords) {
    *drive = entry.first;
    if (const uint32_t rc = Lx36KeywordSet(client, entry.first, entry.second.c_str())) return rc;
  }
  return 0;
}

bool KeywordsMayLoad(const GlobalOptions& options) {
  return !options.keywordFile.empty() || options.keywordAsk || std::getenv(kEnvironmentName) != nullptr;
}

}  // namespace lx36host
