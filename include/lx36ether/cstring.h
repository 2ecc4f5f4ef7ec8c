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
#include <cstdlib>
#include <cstring>

/* The C++ view, inline so that a program needs this header only. No operation throws: when
 * memory runs out an operation leaves the text as it was and reports false, and a constructor
 * leaves the string holding the out-of-memory marker, which NoMemory() reports and which is never
 * freed. Each binary has its own marker; since copies always duplicate the text, a marker never
 * passes to another binary's string. */
class CString {
 public:
  CString() noexcept : text_(DuplicateOrMarker("", 0)) {}
  CString(const char* text) noexcept  // NOLINT(google-explicit-constructor): the host's form
      : text_(DuplicateOrMarker(OrEmpty(text), LengthOf(text))) {}
  CString(const char* text, int length) noexcept
      : text_(DuplicateOrMarker(OrEmpty(text), Clipped(text, length))) {}
  CString(const CString& other) noexcept : text_(DuplicateOrMarker(other.text_, std::strlen(other.text_))) {}
  CString& operator=(const CString& other) noexcept {
    if (this != &other) Assign(other.text_);
    return *this;
  }
  CString& operator=(const char* text) noexcept {
    Assign(text);
    return *this;
  }
  ~CString() { Release(text_); }

  bool Assign(const char* text) noexcept { return Replace(Duplicate(OrEmpty(text), LengthOf(text))); }
  bool Assign(const char* text, int length) noexcept {
    return Replace(Duplicate(OrEmpty(text), Clipped(text, length)));
  }
  bool Append(const char* text) noexcept {
    const size_t own = std::strlen(text_);
    const size_t more = LengthOf(text);
    char* joined = static_cast<char*>(std::malloc(own + more + 1));
    if (joined == nullptr) return false;
    std::memcpy(joined, text_, own);
    if (more > 0) std::memcpy(joined + own, text, more);
    joined[own + more] = '\0';
    return Replace(joined);
  }
  bool Append(char c) noexcept {
    const char text[2] = {c, '\0'};
    return Append(text);
  }

  // The leftmost n characters, and the characters from position n on (both clipped to the text).
  CString Left(int n) const noexcept { return {text_, ClippedTo(n)}; }
  CString Mid(int n) const noexcept {
    const int from = ClippedTo(n);
    return {text_ + from, GetLength() - from};
  }
  // Position of the first c, or -1.
  int Find(char c) const noexcept {
    const char* hit = std::strchr(text_, c);
    return hit == nullptr || c == '\0' ? -1 : static_cast<int>(hit - text_);
  }

  const char* c_str() const noexcept { return text_; }
  int GetLength() const noexcept { return static_cast<int>(std::strlen(text_)); }
  bool IsEmpty() const noexcept { return text_[0] == '\0'; }
  bool NoMemory() const noexcept { return text_ == NoMemoryMarker(); }

 private:
  static char* NoMemoryMarker() noexcept {
    static char marker[1] = {'\0'};
    return marker;
  }
  static const char* OrEmpty(const char* text) noexcept { return text == nullptr ? "" : text; }
  static size_t LengthOf(const char* text) noexcept { return text == nullptr ? 0 : std::strlen(text); }
  static size_t Clipped(const char* text, int length) noexcept {
    return text == nullptr || length < 0 ? 0 : static_cast<size_t>(length);
  }
  static char* Duplicate(const char* text, size_t length) noexcept {
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr) return nullptr;
    if (length > 0) std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
  }
  static char* DuplicateOrMarker(const char* text, size_t length) noexcept {
    char* copy = Duplicate(text, length);
    return copy != nullptr ? copy : NoMemoryMarker();
  }
  static void Release(char* text) noexcept {
    if (text != NoMemoryMarker()) std::free(text);
  }
  // Takes a new allocation in place of the text; false (text unchanged) when there is none.
  bool Replace(char* text) noexcept {
    if (text == nullptr) return false;
    Release(text_);
    text_ = text;
    return true;
  }
  int ClippedTo(int n) const noexcept {
    const int length = GetLength();
    return n < 0 ? 0 : (n > length ? length : n);
  }

  char* text_;
};

#else

typedef struct CString {
  char* text;
} CString;

#endif

#endif
