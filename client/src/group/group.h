// The handle behind Lx36Group: the tags as added, the device spaces they lie in, the plan made
// for them (kept until a tag is added) and the values and statuses of the last read.
#ifndef LX36CLIENT_GROUP_GROUP_H
#define LX36CLIENT_GROUP_GROUP_H

#include <cstdint>
#include <string>
#include <vector>

#include "group/read_planner.h"
#include "group/tag_text.h"
#include "lx36client/lx36client.h"

namespace lx36client {

// One device code of the controller, as the CPU-support module reports it.
struct DeviceSpace {
  std::string code;    // the code text ("D*", "ZR")
  std::string prefix;  // what names its devices, numbers following in radix ("D", "ZR")
  uint32_t radix = 10;
  bool bits = false;  // a bit device: numbers count bits
};

struct GroupTag {
  std::string text;  // the tag as it was added
  TagText form;      // device, type, count
  int32_t space = 0;
  bool bits = false;       // on a bit device: numbers count bits
  int64_t number = 0;      // first device number (bit number on a bit device)
  int32_t bitOfWord = -1;  // 0 to 15 for one bit of a word device ("D100.3")
  int32_t words = 0;       // words of the whole value; 0 for bits
  uint32_t status = ClientTagNotRead;
  std::vector<uint16_t> value;   // words, or one 0/1 per bit
  std::vector<uint16_t> staged;  // what the next write of this tag sends
  bool hasStaged = false;
  // Numbers covered: [number, end) in the space's numbering.
  int64_t end() const;
  int32_t elements() const { return form.type == TagType::kText ? 1 : form.count; }
};

// An item of the plan: tags that one request serves together, and how their numbers lie in
// the words that request returns for them.
struct GroupItem {
  std::vector<int32_t> tags;
  int64_t base = 0;                // the number at the item's first word (bit 0)
  std::vector<std::string> names;  // its random points or monitor entries
};

}  // namespace lx36client

struct Lx36Group {
  Lx36Client* client = nullptr;
  bool monitorAllowed = false;
  std::vector<lx36client::DeviceSpace> spaces;
  std::vector<lx36client::GroupTag> tags;
  std::string message;  // why the last refused call refused

  // The plan for the tags as they are; planned again when a tag is added.
  bool planned = false;
  lx36client::PlanLimits limits;
  std::vector<lx36client::GroupItem> items;
  std::vector<lx36client::PlannedRequest> plan;
  // The monitor registration this group made: the client's registration count right after it.
  uint64_t monitorStamp = 0;
  bool monitorRegistered = false;
};

namespace lx36client {

// Makes group->plan for its tags when it has none: asks the unit for its limits, builds the
// items and plans them. 0 or the code of the limit query.
uint32_t EnsurePlan(Lx36Group* group);

// Decodes the words a request returned for item: every tag of it gets its value and status 0.
// base is the number at words[0] (bit 0 of it on a bit device); count words arrived.
void StoreItem(Lx36Group* group, const GroupItem& item, int64_t base, const uint16_t* words, size_t count);

}  // namespace lx36client

#endif
