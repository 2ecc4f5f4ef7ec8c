// A tag of the gateway: a name, the client's tag string (DEVICE[:TYPE], "D100:int32",
// "M10", "D200.3"), a deadband and whether MQTT may write it. The gateway publishes scalars:
// bit, int16, uint16, int32, uint32, float32 or float64; a bare name is what its device holds
// (uint16 on a word device, bit on a bit device), which the group tells once it is added.
#ifndef LX36GATE_TAG_H
#define LX36GATE_TAG_H

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace lx36gate {

// As the client's groups number them (LX36_TAG_BIT ... LX36_TAG_FLOAT64).
enum class TagType { kBit = 0, kInt16, kUInt16, kInt32, kUInt32, kFloat32, kFloat64 };

struct Tag {
  std::string name;
  std::string text;     // the client's tag string
  double deadband = 0;  // a change of more than this is published; 0: every change
  bool writable = false;
};

// Checks what the gateway needs of a tag string before any controller is asked: a device and
// at most a scalar type. The group checks the device itself when the tag is added. False with
// the rule in *error.
bool CheckTagString(const std::string& text, std::string* error);
// The type a group reported; false for one the gateway does not publish (arrays, text).
bool TagTypeOf(int32_t groupType, int32_t elements, TagType* type);
const char* TagTypeName(TagType type);

// A value as the group read it (a number; a bit 0 or 1) as JSON: an integer, a float or a bool.
nlohmann::json TagValue(TagType type, double number);
// True when value differs from last by more than the deadband (or last is null).
bool Changed(const Tag& tag, const nlohmann::json& last, const nlohmann::json& value);

// Checks a value to write against the type and its range and stores it as the group takes it.
// False with the reason in *error ("limit (int16 at D111) takes an integer from -32768 to
// 32767, not 40000").
bool NumberToWrite(const Tag& tag, TagType type, const nlohmann::json& value, double* number,
                   std::string* error);

}  // namespace lx36gate

#endif
