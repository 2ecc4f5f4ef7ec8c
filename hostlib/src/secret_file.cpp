#include "lx36host/secret_file.h"

#include <cstdio>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace lx36host {
namespace {

// Windows has no such bits: there the file's folder is what keeps it private.
bool OthersMayRead(FILE* file, std::string* mode) {
#ifndef _WIN32
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || (status.st_mode & (S_IRGRP | S_IROTH)) == 0) return false;
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04o", static_cast<unsigned>(status.st_mode & 07777));
  *mode = digits;
  return true;
#else
  (void)file;
  (void)mode;
  return false;
#endif
}

}  // namespace

bool ReadSecretFile(const std::string& path, const SecretFileWords& words, bool unsafe, std::string* text,
                    std::string* error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    *error = "cannot read " + words.what + " '" + path + "'";
    return false;
  }
  std::string mode;
  if (!unsafe && OthersMayRead(file, &mode)) {
    std::fclose(file);
    *error = words.what + " '" + path + "' is readable by other users (mode " + mode +
             "): a secret must come from where only its owner can read it; chmod 600 it, or " +
             words.override;
    return false;
  }
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) *error = "cannot read " + words.what + " '" + path + "'";
  return !failed;
}

}  // namespace lx36host
