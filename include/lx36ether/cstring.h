/* The string type shared by the host, the driver and the CPU-support module.
 *
 * Layout: exactly one char* that is never null and points to zero-terminated text allocated with
 * malloc (an empty string is a one-byte allocation holding 0), owned by that object alone.
 * Copying duplicates the text; assigning frees the old text and stores a new allocation;
 * destruction frees the text. A C module creates one with s.text = strdup("..."), reads s.text,
 * and assigns by freeing s.text and storing a new malloc/strdup result. */
#ifndef LX36ETHER_CSTRING_H
#define LX36ETHER_CSTRING_H

#ifdef __cplusplus
#include <cstddef>

/* The C++ view. No operation throws: when memory runs out an operation leaves the text as it
 * was and reports false, and a constructor leaves the string holding the shared out-of-memory
 * marker, which NoMemory() reports and which is never freed. */
class CString {
 public:
  CString() noexcept;
  CString(const char* text) noexcept;  // NOLINT(google-explicit-constructor): the host's form
  CString(const char* text, int length) noexcept;
  CString(const CString& other) noexcept;
  CString& operator=(const CString& other) noexcept;
  CString& operator=(const char* text) noexcept;
  ~CString();

  bool Assign(const char* text) noexcept;
  bool Assign(const char* text, int length) noexcept;
  bool Append(const char* text) noexcept;
  bool Append(char c) noexcept;

  // The leftmost n characters, and the characters from position n on (both clipped to the text).
  CString Left(int n) const noexcept;
  CString Mid(int n) const noexcept;
  // Position of the first c, or -1.
  int Find(char c) const noexcept;

  const char* c_str() const noexcept { return text_; }
  int GetLength() const noexcept;
  bool IsEmpty() const noexcept { return text_[0] == '\0'; }
  bool NoMemory() const noexcept;

 private:
  char* text_;
};

#else

typedef struct CString {
  char* text;
} CString;

#endif

#endif
