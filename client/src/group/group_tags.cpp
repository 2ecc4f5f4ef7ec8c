// Creating a group and adding its tags: each tag string is parsed, its device resolved by the
// CPU-support module, and placed in the device space of its code.
#include <fstream>
#include <new>
#include <sstream>

#include "connection.h"
#include "group/group.h"
#include "lx36cpu/cpu_support.h"
#include "point_names.h"

namespace lx36client {
namespace {

struct Resolved {
  std::string code;
  int32_t number = 0;
  uint32_t kind = 0;
  uint32_t radix = 10;
};

uint32_t Convert(Lx36Group* group, const std::string& device, Resolved* out) {
  const Lx36CpuDeviceConvertFn convert = group->client->connection.deviceConvert();
  if (convert == nullptr) return ClientEntryMissing;
  CString name(device.c_str());
  CString code;
  if (name.NoMemory()) return ClientNoMemory;
  DeviceConvertRecord record{&name, &code, &out->number, &out->kind, &out->radix};
  uint32_t rc = convert(group->client->connection.cpuModule()->slot[1], &record);
  out->code = code.c_str();
  return rc;
}

// The space of code, made when the group has none yet. Names of its devices are written as the
// caller wrote this one, or from the code text when the number is not the name's tail (file
// registers named by block).
int32_t SpaceOf(Lx36Group* group, const std::string& device, const Resolved& resolved, bool bits) {
  for (size_t i = 0; i < group->spaces.size(); ++i) {
    if (group->spaces[i].code == resolved.code && group->spaces[i].bits == bits)
      return static_cast<int32_t>(i);
  }
  DeviceSpace space;
  space.code = resolved.code;
  space.bits = bits;
  space.radix = resolved.radix;
  if (resolved.kind == DeviceKindFileRegister ||
      !NamePrefix(device, resolved.number, resolved.radix, &space.prefix)) {
    for (char c : resolved.code) {
      if (c != '*' && c != ' ') space.prefix += c;
    }
  }
  group->spaces.push_back(space);
  return static_cast<int32_t>(group->spaces.size() - 1);
}

bool Refuse(std::string* why, const std::string& rule) {
  *why = rule;
  return false;
}

// Fills tag from its text; false with the rule broken in *why.
bool ResolveTag(Lx36Group* group, const std::string& text, GroupTag* tag, std::string* why) {
  tag->text = text;
  if (!ParseTagText(text, &tag->form, why)) return false;
  TagText& form = tag->form;
  Resolved resolved;
  if (uint32_t rc = Convert(group, form.device, &resolved)) {
    return Refuse(why,
                  "the CPU-support module refuses the device \"" + form.device + "\": " + Lx36ErrorText(rc));
  }
  if (resolved.number < 0) return Refuse(why, "the device number is negative");
  std::string device = form.device;
  bool bits = false;
  if (DeviceKindIsWordBit(resolved.kind)) {
    if (form.typed && (form.type != TagType::kBit || form.array)) {
      return Refuse(why, "one bit of a word device is a single bit: " + form.device + ":bit");
    }
    form.type = TagType::kBit;
    tag->bitOfWord = static_cast<int32_t>(DeviceKindBitNumber(resolved.kind));
    device = form.device.substr(0, form.device.find('.'));
    if (uint32_t rc = Convert(group, device, &resolved)) {
      return Refuse(why, "the CPU-support module refuses the word \"" + device + "\": " + Lx36ErrorText(rc));
    }
  } else if (resolved.kind == DeviceKindBit) {
    bits = true;
    if (!form.typed) form.type = TagType::kBit;
  } else if (resolved.kind == DeviceKindWord || resolved.kind == DeviceKindFileRegister) {
    if (form.type == TagType::kBit && form.typed) {
      return Refuse(why, "a word device holds bits by number: name one as " + form.device + ".0 to " +
                             form.device + ".F");
    }
  } else {
    return Refuse(why, "a tag names a bit device, a word device, a file register or one bit of a word (\"" +
                           form.device + "\" is none of these; digit-specified devices are read by type)");
  }
  tag->space = SpaceOf(group, device, resolved, bits);
  tag->bits = bits;
  tag->number = resolved.number;
  tag->words = WordsPerElement(form.type) * form.count;
  if (tag->end() > INT32_MAX) return Refuse(why, "the tag runs past the last device number");
  return true;
}

uint32_t Add(Lx36Group* group, const std::string& text, const std::string& where) {
  GroupTag tag;
  std::string why;
  if (!ResolveTag(group, text, &tag, &why)) {
    group->message = where + "tag \"" + text + "\": " + why;
    return ClientTagInvalid;
  }
  group->tags.push_back(std::move(tag));
  group->planned = false;
  return 0;
}

std::string Trimmed(const std::string& line) {
  const char* blanks = " \t\r\n";
  size_t first = line.find_first_not_of(blanks);
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

}  // namespace

int64_t GroupTag::end() const {
  if (bitOfWord >= 0) return number + 1;
  if (form.type == TagType::kBit) return number + form.count;
  return number + int64_t{words} * (bits ? 16 : 1);
}

}  // namespace lx36client

using lx36client::GroupTag;

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupCreate(Lx36Client* client, int32_t flags,
                                                           Lx36Group** group) {
  if (group != nullptr) *group = nullptr;
  if (client == nullptr || group == nullptr || (flags & ~LX36_GROUP_MONITOR) != 0)
    return ClientArgumentInvalid;
  auto* made = new (std::nothrow) Lx36Group;
  if (made == nullptr) return ClientNoMemory;
  made->client = client;
  made->monitorAllowed = (flags & LX36_GROUP_MONITOR) != 0;
  *group = made;
  return 0;
}

LX36CLIENT_EXPORT void LX36CLIENT_CALL Lx36GroupDestroy(Lx36Group* group) { delete group; }

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupAdd(Lx36Group* group, const char* tag, int32_t* index) {
  if (group == nullptr || tag == nullptr) return ClientArgumentInvalid;
  uint32_t rc = lx36client::Add(group, tag, "");
  if (rc == 0 && index != nullptr) *index = static_cast<int32_t>(group->tags.size() - 1);
  return rc;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupAddFile(Lx36Group* group, const char* path) {
  if (group == nullptr || path == nullptr) return ClientArgumentInvalid;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    group->message = std::string("tag file \"") + path + "\": cannot be opened";
    return ClientTagInvalid;
  }
  // Every line is checked before any tag is added: a bad line adds nothing.
  const size_t before = group->tags.size();
  std::string line;
  for (int lineNo = 1; std::getline(file, line); ++lineNo) {
    std::string text = lx36client::Trimmed(line.substr(0, line.find('#')));
    if (text.empty()) continue;
    uint32_t rc = lx36client::Add(group, text, std::string(path) + ":" + std::to_string(lineNo) + ": ");
    if (rc != 0) {
      group->tags.resize(before);
      return rc;
    }
  }
  if (file.bad()) {
    group->tags.resize(before);
    group->message = std::string("tag file \"") + path + "\": a read failed";
    return ClientTagInvalid;
  }
  return 0;
}

LX36CLIENT_EXPORT const char* LX36CLIENT_CALL Lx36GroupMessage(Lx36Group* group) {
  return group == nullptr ? "" : group->message.c_str();
}

LX36CLIENT_EXPORT int32_t LX36CLIENT_CALL Lx36GroupCount(Lx36Group* group) {
  return group == nullptr ? 0 : static_cast<int32_t>(group->tags.size());
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupTagInfo(Lx36Group* group, int32_t index,
                                                            Lx36TagInfo* info) {
  if (group == nullptr || info == nullptr || index < 0 || index >= Lx36GroupCount(group)) {
    return ClientArgumentInvalid;
  }
  const GroupTag& tag = group->tags[static_cast<size_t>(index)];
  info->text = tag.text.c_str();
  info->type = static_cast<int32_t>(tag.form.type);
  info->elements = tag.elements();
  info->isArray = tag.form.array ? 1 : 0;
  info->words = tag.words;
  return 0;
}

}  // extern "C"
