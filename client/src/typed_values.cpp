// Typed values over consecutive words. Two-word values keep their low 16 bits in the lower
// device number; text keeps two characters a word, the first in the low byte.
#include <cstring>
#include <vector>

#include "lx36client/lx36client.h"
#include "lx36ether/lx36ether.h"
#include "text_words.h"

namespace {

// Keeps count * 2 within int32_t: 1073741823 values make 2147483646 words.
constexpr int32_t kMostTwoWordValues = INT32_MAX / 2;

template <typename T>
uint32_t ReadTwoWord(Lx36Client* client, const char* device, int32_t count, T* values) {
  static_assert(sizeof(T) == 4, "two words");
  if (values == nullptr || count < 1 || count > kMostTwoWordValues) return ClientArgumentInvalid;
  std::vector<uint16_t> words(static_cast<size_t>(count) * 2);
  uint32_t rc = Lx36ReadWords(client, device, count * 2, words.data());
  if (rc != 0) return rc;
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    uint32_t bits = DoubleWordJoin(words[2 * i], words[2 * i + 1]);
    std::memcpy(&values[i], &bits, sizeof(bits));
  }
  return 0;
}

template <typename T>
uint32_t WriteTwoWord(Lx36Client* client, const char* device, int32_t count, const T* values) {
  static_assert(sizeof(T) == 4, "two words");
  if (values == nullptr || count < 1 || count > kMostTwoWordValues) return ClientArgumentInvalid;
  std::vector<uint16_t> words(static_cast<size_t>(count) * 2);
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    uint32_t bits = 0;
    std::memcpy(&bits, &values[i], sizeof(bits));
    words[2 * i] = DoubleWordLow(bits);
    words[2 * i + 1] = DoubleWordHigh(bits);
  }
  return Lx36WriteWords(client, device, count * 2, words.data());
}

}  // namespace

extern "C" {

// Adds no argument checks of its own: client, device, count and values go on to Lx36ReadWords as
// given.
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadInt16(Lx36Client* client, const char* device,
                                                         int32_t count, int16_t* values) {
  static_assert(sizeof(int16_t) == sizeof(uint16_t), "one word");
  // Two's complement both sides: the words are the values.
  return Lx36ReadWords(client, device, count, reinterpret_cast<uint16_t*>(values));
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteInt16(Lx36Client* client, const char* device,
                                                          int32_t count, const int16_t* values) {
  // The bits go out unchanged, so -1 is written as 0xFFFF.
  return Lx36WriteWords(client, device, count, reinterpret_cast<const uint16_t*>(values));
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadInt32(Lx36Client* client, const char* device,
                                                         int32_t count, int32_t* values) {
  return ReadTwoWord(client, device, count, values);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteInt32(Lx36Client* client, const char* device,
                                                          int32_t count, const int32_t* values) {
  return WriteTwoWord(client, device, count, values);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadUInt32(Lx36Client* client, const char* device,
                                                          int32_t count, uint32_t* values) {
  return ReadTwoWord(client, device, count, values);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteUInt32(Lx36Client* client, const char* device,
                                                           int32_t count, const uint32_t* values) {
  return WriteTwoWord(client, device, count, values);
}

// The two words are taken as the bits of a 32-bit float, with no scaling or rounding.
LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadFloat(Lx36Client* client, const char* device,
                                                         int32_t count, float* values) {
  return ReadTwoWord(client, device, count, values);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteFloat(Lx36Client* client, const char* device,
                                                          int32_t count, const float* values) {
  return WriteTwoWord(client, device, count, values);
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36ReadText(Lx36Client* client, const char* device, int32_t words,
                                                        char* text, size_t size) {
  if (text == nullptr || words < 1 || words > kMostTwoWordValues) return ClientArgumentInvalid;
  if (size < static_cast<size_t>(words) * 2 + 1) return ClientRoomTooSmall;
  std::vector<uint16_t> values(static_cast<size_t>(words));
  uint32_t rc = Lx36ReadWords(client, device, words, values.data());
  if (rc != 0) return rc;
  lx36client::WordsToText(values.data(), values.size(), text);
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36WriteText(Lx36Client* client, const char* device,
                                                         int32_t words, const char* text) {
  if (text == nullptr || words < 1 || words > kMostTwoWordValues) return ClientArgumentInvalid;
  size_t length = std::strlen(text);
  if (length > static_cast<size_t>(words) * 2) return ClientTextTooLong;
  std::vector<uint16_t> values = lx36client::TextToWords(text, length, static_cast<size_t>(words));
  return Lx36WriteWords(client, device, words, values.data());
}

}  // extern "C"
