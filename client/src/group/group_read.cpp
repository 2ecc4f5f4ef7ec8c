// Reading a group: its plan's requests in order, each through the client's calls, and the
// words decoded into the tags each serves.
#include <vector>

#include "connection.h"
#include "group/group.h"
#include "point_names.h"

namespace lx36client {
namespace {

std::vector<const char*> NamesOf(const Lx36Group* group, const PlannedRequest& request) {
  std::vector<const char*> names;
  for (int32_t index : request.items) {
    for (const std::string& name : group->items[static_cast<size_t>(index)].names)
      names.push_back(name.c_str());
  }
  return names;
}

uint32_t ReadMonitor(Lx36Group* group, const std::vector<const char*>& names, std::vector<uint16_t>* words) {
  Lx36Client* client = group->client;
  // Registered again when the group planned anew or another call registered since.
  if (!group->monitorRegistered || client->monitorRegistrations.load() != group->monitorStamp) {
    uint32_t rc = Lx36MonitorRegister(client, names.data(), static_cast<int32_t>(names.size()));
    if (rc != 0) return rc;
    group->monitorStamp = client->monitorRegistrations.load();
    group->monitorRegistered = true;
  }
  int32_t count = 0;
  uint32_t rc = Lx36MonitorRead(client, words->data(), static_cast<int32_t>(words->size()), &count);
  if (rc == 0 && static_cast<size_t>(count) != words->size()) rc = ErrResponseShort;
  return rc;
}

// One request's words, and the number at words[0] for each item it serves.
uint32_t Exchange(Lx36Group* group, const PlannedRequest& request, std::vector<uint16_t>* words) {
  if (request.kind == RequestKind::kBatch) {
    const DeviceSpace& space = group->spaces[static_cast<size_t>(request.space)];
    words->resize(static_cast<size_t>(BatchWords(request.bits, request.start, request.end)));
    const std::string name = PointName(space.prefix, request.start, space.radix);
    return Lx36ReadWords(group->client, name.c_str(), static_cast<int32_t>(words->size()), words->data());
  }
  std::vector<const char*> names = NamesOf(group, request);
  words->assign(names.size(), 0);
  if (request.kind == RequestKind::kMonitor) return ReadMonitor(group, names, words);
  return Lx36ReadRandom(group->client, names.data(), static_cast<int32_t>(names.size()), words->data());
}

void Serve(Lx36Group* group, const PlannedRequest& request, const std::vector<uint16_t>& words) {
  size_t offset = 0;
  for (int32_t index : request.items) {
    const GroupItem& item = group->items[static_cast<size_t>(index)];
    if (request.kind == RequestKind::kBatch) {
      StoreItem(group, item, request.start, words.data(), words.size());
    } else {
      StoreItem(group, item, item.base, words.data() + offset, item.names.size());
      offset += item.names.size();
    }
  }
}

void Fail(Lx36Group* group, const PlannedRequest& request, uint32_t rc) {
  for (int32_t index : request.items) {
    for (int32_t tag : group->items[static_cast<size_t>(index)].tags)
      group->tags[static_cast<size_t>(tag)].status = rc;
  }
}

// A tag read by itself: a batch read of its own words.
uint32_t ReadAlone(Lx36Group* group, int32_t index) {
  const GroupTag& tag = group->tags[static_cast<size_t>(index)];
  const DeviceSpace& space = group->spaces[static_cast<size_t>(tag.space)];
  std::vector<uint16_t> words(static_cast<size_t>(BatchWords(tag.bits, tag.number, tag.end())));
  const std::string name = PointName(space.prefix, tag.number, space.radix);
  uint32_t rc = Lx36ReadWords(group->client, name.c_str(), static_cast<int32_t>(words.size()), words.data());
  if (rc != 0) return rc;
  GroupItem item;
  item.tags = {index};
  StoreItem(group, item, tag.number, words.data(), words.size());
  return 0;
}

// After a refused request of several tags: each tag alone, so that its status is its own.
// False when the connection dropped on the way.
bool ReadEachAlone(Lx36Group* group, const PlannedRequest& request, uint32_t* dropped) {
  for (int32_t index : request.items) {
    for (int32_t tag : group->items[static_cast<size_t>(index)].tags) {
      uint32_t rc = ReadAlone(group, tag);
      if (rc != 0) group->tags[static_cast<size_t>(tag)].status = rc;
      if (rc != 0 && Lx36IsConnected(group->client) == 0) {
        *dropped = rc;
        return false;
      }
    }
  }
  return true;
}

size_t TagsOf(const Lx36Group* group, const PlannedRequest& request) {
  size_t tags = 0;
  for (int32_t index : request.items) tags += group->items[static_cast<size_t>(index)].tags.size();
  return tags;
}

}  // namespace

}  // namespace lx36client

using lx36client::PlannedRequest;

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupRead(Lx36Group* group) {
  if (group == nullptr) return ClientArgumentInvalid;
  if (uint32_t rc = lx36client::EnsurePlan(group)) return rc;
  uint32_t dropped = 0;
  std::vector<uint16_t> words;
  for (const PlannedRequest& request : group->plan) {
    if (dropped != 0) {
      lx36client::Fail(group, request, dropped);
      continue;
    }
    uint32_t rc = lx36client::Exchange(group, request, &words);
    if (rc == 0) {
      lx36client::Serve(group, request, words);
      continue;
    }
    lx36client::Fail(group, request, rc);
    if (Lx36IsConnected(group->client) == 0) {
      dropped = rc;
    } else if (lx36client::TagsOf(group, request) > 1) {
      lx36client::ReadEachAlone(group, request, &dropped);
    }
  }
  for (const lx36client::GroupTag& tag : group->tags) {
    if (tag.status != 0) return ClientTagFailed;
  }
  return 0;
}

}  // extern "C"
