// The string form of a tag: a device name, optionally followed by ':' and a type, the type
// optionally followed by a count in brackets:
//   D100:int32   M0:bit   D200:float32[4]   D300:text[8]   D100.3   X10:bit[16]
// Types: bit int16 uint16 int32 uint32 float32 float64, and text[N] (N words, two characters
// each). A count on any other type makes an array of that many elements. A bare name takes its
// type from the device: one uint16 on a word device, one bit on a bit device.
#ifndef LX36CLIENT_GROUP_TAG_TEXT_H
#define LX36CLIENT_GROUP_TAG_TEXT_H

#include <cstdint>
#include <string>

namespace lx36client {

enum class TagType : int32_t { kBit, kInt16, kUInt16, kInt32, kUInt32, kFloat32, kFloat64, kText };

// The largest count in brackets: far above any controller's device range, small enough that a
// count of words never overflows.
constexpr int32_t kMostTagElements = 1 << 20;

struct TagText {
  std::string device;  // the name before ':'
  bool typed = false;  // a type was written
  TagType type = TagType::kUInt16;
  int32_t count = 1;   // elements; words for text
  bool array = false;  // a count in brackets on a type other than text
};

// The type's name as the string form writes it ("float32"; "text" for text).
const char* TagTypeName(TagType type);

// Words one element of type occupies on a word device: 0 for bit, 1, 2 or 4; 1 for text, whose
// count is already in words.
int32_t WordsPerElement(TagType type);

// Parses text. False with the rule it breaks in *why ("unknown type \"int33\"; ...").
bool ParseTagText(const std::string& text, TagText* out, std::string* why);

}  // namespace lx36client

#endif
