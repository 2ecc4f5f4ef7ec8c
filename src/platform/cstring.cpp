/*
 * Each string owns a separate malloc'ed, terminated copy of its text, or points at one shared
 * static empty text when its construction ran out of memory. Assign and Append finish the new text
 * before they release the old one, so a failure leaves the string as it was, and the argument may
 * point into the string itself. The length is not stored but measured again when it is needed.
 */
#include "lx36ether/cstring.h"

#include <cstdlib>
#include <cstring>

namespace {

// Held by a string whose construction ran out of memory; never freed, so the string stays valid.
char kNoMemoryText[1] = {'\0'};

char* Duplicate(const char* text, size_t length) {
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (copy == nullptr) return nullptr;
  if (length > 0) std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

char* DuplicateOrMarker(const char* text, size_t length) {
  char* copy = Duplicate(text, length);
  return copy != nullptr ? copy : kNoMemoryText;
}

// The marker is static storage, so it must not reach free.
void Release(char* text) {
  if (text != kNoMemoryText) std::free(text);
}

size_t LengthOf(const char* text) { return text == nullptr ? 0 : std::strlen(text); }

}  // namespace

CString::CString() noexcept : text_(DuplicateOrMarker("", 0)) {}

CString::CString(const char* text) noexcept
    : text_(DuplicateOrMarker(text == nullptr ? "" : text, LengthOf(text))) {}

CString::CString(const char* text, int length) noexcept
    : text_(DuplicateOrMarker(text == nullptr ? "" : text,
                              text == nullptr || length < 0 ? 0 : static_cast<size_t>(length))) {}

CString::CString(const CString& other) noexcept
    : text_(DuplicateOrMarker(other.text_, std::strlen(other.text_))) {}

// Assign's result is dropped here: when memory runs out, the string keeps its old text.
CString& CString::operator=(const CString& other) noexcept {
  if (this != &other) Assign(other.text_);
  return *this;
}

CString& CString::operator=(const char* text) noexcept {
  Assign(text);
  return *this;
}

CString::~CString() { Release(text_); }

bool CString::Assign(const char* text) noexcept { return Assign(text, static_cast<int>(LengthOf(text))); }

bool CString::Assign(const char* text, int length) noexcept {
  char* copy =
      Duplicate(text == nullptr ? "" : text, text == nullptr || length < 0 ? 0 : static_cast<size_t>(length));
  if (copy == nullptr) return false;
  Release(text_);
  text_ = copy;
  return true;
}

bool CString::Append(const char* text) noexcept {
  const size_t own = std::strlen(text_);
  const size_t more = LengthOf(text);
  char* joined = static_cast<char*>(std::malloc(own + more + 1));
  if (joined == nullptr) return false;
  std::memcpy(joined, text_, own);
  if (more > 0) std::memcpy(joined + own, text, more);
  joined[own + more] = '\0';
  Release(text_);
  text_ = joined;
  return true;
}

bool CString::Append(char c) noexcept {
  const char text[2] = {c, '\0'};
  return Append(text);
}

CString CString::Left(int n) const noexcept {
  const int length = GetLength();
  return {text_, n < 0 ? 0 : (n > length ? length : n)};
}

CString CString::Mid(int n) const noexcept {
  const int length = GetLength();
  // Clamping keeps the start within the text or on its terminator: for "abc", n = 5 gives from = 3
  // and an empty result.
  const int from = n < 0 ? 0 : (n > length ? length : n);
  return {text_ + from, length - from};
}

int CString::Find(char c) const noexcept {
  const char* hit = std::strchr(text_, c);
  // strchr finds the terminator when asked for '\0', so that case is turned into -1.
  return hit == nullptr || c == '\0' ? -1 : static_cast<int>(hit - text_);
}

int CString::GetLength() const noexcept { return static_cast<int>(std::strlen(text_)); }

// Compares addresses, not text, so an ordinary empty string answers false; a later successful
// Assign or Append ends the state.
bool CString::NoMemory() const noexcept { return text_ == kNoMemoryText; }
