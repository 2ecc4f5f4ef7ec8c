// How every host reads a secret (drive keywords, a broker's password) from a file: only from a
// file that its owner alone can read, unless the user says otherwise in so many words.
#ifndef LX36HOST_SECRET_FILE_H
#define LX36HOST_SECRET_FILE_H

#include <string>

namespace lx36host {

// The words of a refusal: what the file is ("the keyword file") and how to take it anyway
// ("add --keyword-file-unsafe").
struct SecretFileWords {
  std::string what;
  std::string override;
};

// The whole of the file at path into *text. On POSIX a file its group or others may read is
// refused, naming the file and its mode ("0644"), unless unsafe; the mode is that of the open
// file, so the file cannot be swapped between the check and the read. False with a message in
// *error that never holds the file's contents.
bool ReadSecretFile(const std::string& path, const SecretFileWords& words, bool unsafe, std::string* text,
                    std::string* error);

}  // namespace lx36host

#endif
