#include "keyword_sources.h"

#include <cstdio>
#include <cstdlib>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace lx36ctl {
namespace {

constexpr char kEnvironmentName[] = "LX36_KEYWORDS";

// The whole file, its mode checked on the open file itself so that it cannot be swapped
// between the check and the read.
bool ReadKeywordFile(const std::string& path, bool unsafe, std::string* text, std::string* error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = "cannot read the keyword file '" + path + "'";
    return false;
  }
#ifndef _WIN32
  struct stat status {};
  if (!unsafe && fstat(fileno(file), &status) == 0 && (status.st_mode & (S_IRGRP | S_IROTH)) != 0) {
    std::fclose(file);
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    *error = "the keyword file '" + path + "' is readable by other users (mode " + mode +
             "): keywords must come from where only their owner can read them; chmod 600 it, or add "
             "--keyword-file-unsafe";
    return false;
  }
#else
  (void)unsafe;
#endif
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) *error = "cannot read the keyword file '" + path + "'";
  return !failed;
}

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
    if (!ReadKeywordFile(path, options.keywordFileUnsafe, &text, error)) return false;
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

uint32_t SetDriveKeywords(const lx36client::DriverApi& api, void* unit, const DriveKeywords& keywords,
                          int32_t* drive) {
  constexpr int32_t kSet = 4;
  for (const auto& entry : keywords) {
    *drive = entry.first;
    if (const uint32_t rc = api.KeywordSetting(unit, kSet, entry.first, entry.second.c_str())) return rc;
  }
  return 0;
}

bool KeywordsMayLoad(const GlobalOptions& options) {
  return !options.keywordFile.empty() || options.keywordAsk || std::getenv(kEnvironmentName) != nullptr;
}

}  // namespace lx36ctl
