// A group's read plan: the unit's limits, the group's tags as planner items (bits of one
// aligned 16-bit block share an item, and so one random point), the planner's requests, and
// the plan as text.
#include <algorithm>
#include <cstring>

#include "connection.h"
#include "group/group.h"
#include "lx36cpu/cpu_support.h"
#include "lx36ether/lx36ether.h"
#include "point_names.h"

namespace lx36client {
namespace {

// Counts the driver sends in one-byte fields, and the entries its monitor table holds.
constexpr int32_t kMostRandomPoints = 255;
constexpr int32_t kMostMonitorEntries = LX36_MONITOR_ENTRIES_MOST;

uint32_t AskLimits(Lx36Group* group, PlanLimits* limits) {
  auto ask = reinterpret_cast<Lx36CpuRequestManagePointGet1Fn>(
      Lx36Entry(group->client, LX36_MODULE_CPU, "RequestManagePointGet1"));
  if (ask == nullptr) return ClientEntryMissing;
  void* handle = group->client->connection.cpuModule()->slot[1];
  uint16_t batch = 0;
  uint16_t random = 0;
  // As the driver does, the answer's value counts and not its code; a limit of 0 plans nothing.
  ask(handle, LimitBatchRead, &batch);
  ask(handle, LimitRandomRead, &random);
  if (batch == 0 || random == 0) return ErrSizeInvalid;
  limits->batchWords = batch;
  limits->randomPoints = std::min<int32_t>(random, kMostRandomPoints);
  limits->monitorEntries = 0;
  if (!group->monitorAllowed) return 0;
  int32_t monitor = 0;
  uint32_t rc = group->client->connection.Run([&](const DriverApi& api, void* unit) -> uint32_t {
    int32_t other = 0;
    return api.DeviceMonitorRegistMaxGet(unit, &monitor, &other);
  });
  // A class without a monitor plans without one.
  if (rc == ErrUnsupported) return 0;
  if (rc != 0) return rc;
  limits->monitorEntries = std::min(std::max(monitor, 0), kMostMonitorEntries);
  return 0;
}

std::string Name(const DeviceSpace& space, int64_t number) {
  return PointName(space.prefix, number, space.radix);
}

// A bit device's 16 points from number on, as one random point or monitor entry. Not on a
// 16-point boundary it takes two: the driver reads the block after too.
std::string WordOfBits(const DeviceSpace& space, int64_t number) { return "K4" + Name(space, number); }

void AddTagItem(Lx36Group* group, int32_t index, std::vector<PlanItem>* planItems) {
  const GroupTag& tag = group->tags[static_cast<size_t>(index)];
  const DeviceSpace& space = group->spaces[static_cast<size_t>(tag.space)];
  GroupItem item;
  item.tags = {index};
  item.base = tag.number;
  PlanItem plan{tag.space, tag.bits, tag.number, tag.end(), 0};
  if (!tag.bits) {
    for (int64_t n = tag.number; n < tag.end(); ++n) item.names.push_back(Name(space, n));
    plan.points = static_cast<int32_t>(item.names.size());
  } else {
    for (int32_t w = 0; w < tag.words; ++w) {
      item.names.push_back(WordOfBits(space, tag.number + 16 * static_cast<int64_t>(w)));
      plan.points += tag.number % 16 == 0 ? 1 : 2;
    }
  }
  planItems->push_back(plan);
  group->items.push_back(std::move(item));
}

// Bit tags of one bit device, in order of number: tags whose blocks meet share an item.
void AddBitItems(Lx36Group* group, std::vector<int32_t> bitTags, std::vector<PlanItem>* planItems) {
  std::sort(bitTags.begin(), bitTags.end(), [&](int32_t a, int32_t b) {
    return group->tags[static_cast<size_t>(a)].number < group->tags[static_cast<size_t>(b)].number;
  });
  int64_t lastBlock = -1;
  for (int32_t index : bitTags) {
    const GroupTag& tag = group->tags[static_cast<size_t>(index)];
    if (tag.number / 16 > lastBlock) {
      group->items.emplace_back();
      group->items.back().base = tag.number / 16 * 16;
      planItems->push_back({tag.space, true, tag.number, tag.end(), 0});
    }
    GroupItem& item = group->items.back();
    PlanItem& plan = planItems->back();
    item.tags.push_back(index);
    plan.end = std::max(plan.end, tag.end());
    lastBlock = (plan.end - 1) / 16;
    plan.points = static_cast<int32_t>(lastBlock - item.base / 16 + 1);
  }
}

void BuildItems(Lx36Group* group, std::vector<PlanItem>* planItems) {
  group->items.clear();
  std::vector<std::vector<int32_t>> bitTags(group->spaces.size());
  for (size_t i = 0; i < group->tags.size(); ++i) {
    const GroupTag& tag = group->tags[i];
    if (tag.bits && tag.form.type == TagType::kBit) {
      bitTags[static_cast<size_t>(tag.space)].push_back(static_cast<int32_t>(i));
    } else {
      AddTagItem(group, static_cast<int32_t>(i), planItems);
    }
  }
  for (std::vector<int32_t>& tags : bitTags) {
    if (!tags.empty()) AddBitItems(group, std::move(tags), planItems);
  }
  const DeviceSpace* bitSpace = nullptr;
  for (size_t i = 0; i < group->items.size(); ++i) {
    GroupItem& item = group->items[i];
    const PlanItem& plan = (*planItems)[i];
    if (!plan.bits || !item.names.empty()) continue;
    bitSpace = &group->spaces[static_cast<size_t>(plan.space)];
    for (int32_t p = 0; p < plan.points; ++p)
      item.names.push_back(WordOfBits(*bitSpace, item.base + 16 * static_cast<int64_t>(p)));
  }
}

std::string FrameLabel(int64_t first, int32_t frames) {
  if (frames == 1) return "frame " + std::to_string(first);
  return "frames " + std::to_string(first) + "-" + std::to_string(first + frames - 1);
}

std::string PlanText(const Lx36Group* group) {
  std::string text;
  int64_t frame = 1;
  for (const PlannedRequest& request : group->plan) {
    text += FrameLabel(frame, request.frames) + ": ";
    if (request.kind == RequestKind::kBatch) {
      const DeviceSpace& space = group->spaces[static_cast<size_t>(request.space)];
      text += "batch read " + Name(space, request.start) + ", " +
              std::to_string(BatchWords(request.bits, request.start, request.end)) + " words";
    } else if (request.kind == RequestKind::kRandom) {
      text += "random read, " + std::to_string(request.points) + " points";
    } else {
      text += "monitor read, " + std::to_string(request.points) + " entries registered once";
    }
    text += ":";
    for (int32_t index : request.items) {
      for (int32_t tag : group->items[static_cast<size_t>(index)].tags) {
        text += " " + group->tags[static_cast<size_t>(tag)].text;
      }
    }
    text += "\n";
    frame += request.frames;
  }
  text += std::to_string(frame - 1) + " frames per cycle\n";
  return text;
}

}  // namespace

uint32_t EnsurePlan(Lx36Group* group) {
  if (group->planned) return 0;
  if (uint32_t rc = AskLimits(group, &group->limits)) return rc;
  std::vector<PlanItem> planItems;
  BuildItems(group, &planItems);
  group->plan = PlanReads(planItems, group->limits);
  group->monitorRegistered = false;
  group->planned = true;
  return 0;
}

}  // namespace lx36client

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupPlan(Lx36Group* group, char* text, size_t size,
                                                         size_t* length) {
  if (group == nullptr || length == nullptr) return ClientArgumentInvalid;
  if (uint32_t rc = lx36client::EnsurePlan(group)) return rc;
  std::string plan = lx36client::PlanText(group);
  *length = plan.size();
  if (text == nullptr) return 0;
  if (size < plan.size() + 1) return ClientRoomTooSmall;
  std::memcpy(text, plan.c_str(), plan.size() + 1);
  return 0;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupFrames(Lx36Group* group, int32_t* frames) {
  if (group == nullptr || frames == nullptr) return ClientArgumentInvalid;
  if (uint32_t rc = lx36client::EnsurePlan(group)) return rc;
  *frames = static_cast<int32_t>(lx36client::FramesOf(group->plan));
  return 0;
}

}  // extern "C"
