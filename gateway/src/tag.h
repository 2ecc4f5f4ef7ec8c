// A tag: a named value at a device of one controller, with its type, deadband and whether
// MQTT may write it. The tag string form is DEVICE[:TYPE]:
//   "D100" (u16, the default), "D100:i16", "D200:u32", "D200:i32", "D300:f32" (two words, low
//   word first), "M10:bool" (a bit device's point).
#ifndef LX36GATE_TAG_H
#define LX36GATE_TAG_H

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace lx36gate {

enum class TagType { kU16, kI16, kU32, kI32, kF32, kBool };

struct Tag {
  std::string name;
  std::string device;
  TagType type = TagType::kU16;
  double deadband = 0;  // a change of more than this is published; 0: every change
  bool writable = false;
};

// Parses the tag string form into tag->device and tag->type. False with the rule in *error.
bool ParseTagString(const std::string& text, Tag* tag, std::string* error);
const char* TagTypeName(TagType type);
// Words the type takes at its device (0 for a bit point).
int TagWords(TagType type);

// A value as read: the raw words (or the bit in words[0]) turned into a JSON number or bool.
nlohmann::json TagValue(TagType type, const uint16_t* words);
// True when value differs from last by more than the deadband (or last is null).
bool Changed(const Tag& tag, const nlohmann::json& last, const nlohmann::json& value);

// Checks a value to write against the type and its range and stores the words (or the bit
// in words[0]). False with the reason in *error ("D100:i16 takes an integer from -32768 to
// 32767, not 40000").
bool WordsToWrite(const Tag& tag, const nlohmann::json& value, uint16_t* words, std::string* error);

}  // namespace lx36gate

#endif
