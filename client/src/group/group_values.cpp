// A tag's value: decoded from the words a request returned, handed out as numbers, text or
// words, and staged for a write after a check against its type. Two-word values keep their low
// 16 bits in the lower device number; text keeps two characters a word, the first in the low byte.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "bit_words.h"
#include "group/group.h"
#include "lx36ether/lx36ether.h"
#include "text_words.h"

namespace lx36client {
namespace {

// Element i of tag as a number.
double ElementOf(const GroupTag& tag, int32_t i) {
  const uint16_t* w = tag.value.data();
  auto two = [&](int32_t k) { return DoubleWordJoin(w[k], w[k + 1]); };
  switch (tag.form.type) {
    case TagType::kBit:
    case TagType::kUInt16:
      return w[i];
    case TagType::kInt16:
      return static_cast<int16_t>(w[i]);
    case TagType::kInt32:
      return static_cast<int32_t>(two(2 * i));
    case TagType::kUInt32:
      return two(2 * i);
    case TagType::kFloat32: {
      uint32_t bits = two(2 * i);
      float f = 0;
      std::memcpy(&f, &bits, sizeof(f));
      return f;
    }
    case TagType::kFloat64: {
      uint64_t bits = 0;
      for (int k = 3; k >= 0; --k) bits = bits << 16 | w[4 * i + k];
      double d = 0;
      std::memcpy(&d, &bits, sizeof(d));
      return d;
    }
    case TagType::kText:
      break;
  }
  return 0;
}

bool InRange(double v, double low, double high) { return std::floor(v) == v && v >= low && v <= high; }

// The words of value v as element i of tag: false when v does not fit the type.
bool PutElement(const GroupTag& tag, double v, int32_t i, std::vector<uint16_t>* words) {
  auto putTwo = [&](uint32_t bits) {
    (*words)[2 * static_cast<size_t>(i)] = DoubleWordLow(bits);
    (*words)[2 * i + 1] = DoubleWordHigh(bits);
  };
  switch (tag.form.type) {
    case TagType::kBit:
      if (v != 0 && v != 1) return false;
      (*words)[i] = static_cast<uint16_t>(v);
      return true;
    case TagType::kInt16:
      if (!InRange(v, INT16_MIN, INT16_MAX)) return false;
      (*words)[i] = static_cast<uint16_t>(static_cast<int16_t>(v));
      return true;
    case TagType::kUInt16:
      if (!InRange(v, 0, UINT16_MAX)) return false;
      (*words)[i] = static_cast<uint16_t>(v);
      return true;
    case TagType::kInt32:
      if (!InRange(v, INT32_MIN, INT32_MAX)) return false;
      putTwo(static_cast<uint32_t>(static_cast<int32_t>(v)));
      return true;
    case TagType::kUInt32:
      if (!InRange(v, 0, UINT32_MAX)) return false;
      putTwo(static_cast<uint32_t>(v));
      return true;
    case TagType::kFloat32: {
      if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return false;
      auto f = static_cast<float>(v);
      uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof(bits));
      putTwo(bits);
      return true;
    }
    case TagType::kFloat64: {
      uint64_t bits = 0;
      std::memcpy(&bits, &v, sizeof(bits));
      for (int k = 0; k < 4; ++k) (*words)[4 * i + k] = static_cast<uint16_t>(bits >> (16 * k));
      return true;
    }
    case TagType::kText:
      break;
  }
  return false;
}

// Words of the value as stored: words for a word type, one per bit for bits.
size_t ValueSize(const GroupTag& tag) {
  return tag.form.type == TagType::kBit ? static_cast<size_t>(tag.form.count)
                                        : static_cast<size_t>(tag.words);
}

GroupTag* TagAt(Lx36Group* group, int32_t index) {
  if (group == nullptr || index < 0 || static_cast<size_t>(index) >= group->tags.size()) return nullptr;
  return &group->tags[static_cast<size_t>(index)];
}

}  // namespace

void StoreItem(Lx36Group* group, const GroupItem& item, int64_t base, const uint16_t* words, size_t count) {
  for (int32_t index : item.tags) {
    GroupTag& tag = group->tags[static_cast<size_t>(index)];
    const auto offset = static_cast<size_t>(tag.number - base);
    std::vector<uint16_t> value(ValueSize(tag));
    bool whole = true;
    if (tag.bitOfWord >= 0) {
      whole = offset < count;
      if (whole) value[0] = static_cast<uint16_t>(words[offset] >> tag.bitOfWord & 1);
    } else if (!tag.bits) {
      whole = offset + value.size() <= count;
      if (whole) std::copy_n(words + offset, value.size(), value.begin());
    } else {
      const size_t bitsNeeded = tag.form.type == TagType::kBit ? value.size() : value.size() * 16;
      whole = offset + bitsNeeded <= count * 16;
      for (size_t k = 0; whole && k < bitsNeeded; ++k) {
        if (tag.form.type == TagType::kBit) {
          value[k] = BitOfWords(words, offset + k);
        } else {
          value[k / 16] = static_cast<uint16_t>(value[k / 16] | BitOfWords(words, offset + k) << (k % 16));
        }
      }
    }
    // A request's words always cover its tags; anything else is a short answer.
    if (!whole) {
      tag.status = ErrResponseShort;
      continue;
    }
    tag.value = std::move(value);
    tag.status = 0;
  }
}

}  // namespace lx36client

using lx36client::GroupTag;
using lx36client::TagType;

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupStatus(Lx36Group* group, int32_t index) {
  GroupTag* tag = lx36client::TagAt(group, index);
  if (tag == nullptr) return ClientArgumentInvalid;
  return tag->status;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupGetNumbers(Lx36Group* group, int32_t index,
                                                               double* values, int32_t room, int32_t* count) {
  GroupTag* tag = lx36client::TagAt(group, index);
  if (tag == nullptr || values == nullptr || tag->form.type == TagType::kText) return ClientArgumentInvalid;
  if (count != nullptr) *count = 0;
  if (tag->status != 0) return tag->status;
  if (room < tag->elements()) return ClientRoomTooSmall;
  for (int32_t i = 0; i < tag->elements(); ++i) values[i] = lx36client::ElementOf(*tag, i);
  if (count != nullptr) *count = tag->elements();
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupGetText(Lx36Group* group, int32_t index, char* text,
                                                            size_t size) {
  GroupTag* tag = lx36client::TagAt(group, index);
  if (tag == nullptr || text == nullptr || tag->form.type != TagType::kText) return ClientArgumentInvalid;
  if (tag->status != 0) return tag->status;
  if (size < tag->value.size() * 2 + 1) return ClientRoomTooSmall;
  lx36client::WordsToText(tag->value.data(), tag->value.size(), text);
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupGetWords(Lx36Group* group, int32_t index, uint16_t* words,
                                                             int32_t room, int32_t* count) {
  GroupTag* tag = lx36client::TagAt(group, index);
  if (tag == nullptr || words == nullptr || room < 0) return ClientArgumentInvalid;
  if (count != nullptr) *count = 0;
  if (tag->status != 0) return tag->status;
  if (static_cast<size_t>(room) < tag->value.size()) return ClientRoomTooSmall;
  std::copy(tag->value.begin(), tag->value.end(), words);
  if (count != nullptr) *count = static_cast<int32_t>(tag->value.size());
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupSetNumbers(Lx36Group* group, int32_t index,
                                                               const double* values, int32_t count) {
  GroupTag* tag = lx36client::TagAt(group, index);
  if (tag == nullptr || values == nullptr || tag->form.type == TagType::kText) return ClientArgumentInvalid;
  if (count != tag->elements()) {
    group->message = "tag \"" + tag->text + "\": takes " + std::to_string(tag->elements()) + " values, not " +
                     std::to_string(count);
    return ClientArgumentInvalid;
  }
  std::vector<uint16_t> words(lx36client::ValueSize(*tag));
  for (int32_t i = 0; i < count; ++i) {
    if (!lx36client::PutElement(*tag, values[i], i, &words)) {
      group->message = "tag \"" + tag->text + "\": " + std::to_string(values[i]) + " is not a " +
                       lx36client::TagTypeName(tag->form.type) + " value";
      return ClientArgumentInvalid;
    }
  }
  tag->staged = std::move(words);
  tag->hasStaged = true;
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupSetText(Lx36Group* group, int32_t index,
                                                            const char* text) {
  GroupTag* tag = lx36client::TagAt(group, index);
  if (tag == nullptr || text == nullptr || tag->form.type != TagType::kText) return ClientArgumentInvalid;
  const size_t length = std::strlen(text);
  if (length > static_cast<size_t>(tag->words) * 2) {
    group->message = "tag \"" + tag->text + "\": holds " + std::to_string(tag->words * 2) +
                     " characters, not " + std::to_string(length);
    return ClientTextTooLong;
  }
  tag->staged = lx36client::TextToWords(text, length, static_cast<size_t>(tag->words));
  tag->hasStaged = true;
  return 0;
}

}  // extern "C"
