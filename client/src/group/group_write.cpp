// Writing some tags of a group: their staged values as batch writes of runs that leave no gap
// (a batch write covers every word from its first to its last), scattered words and bits as
// one random write, and each bit of a word by the driver's bit set, which keeps the word's other
// bits.
#include <algorithm>
#include <cmath>
#include <utility>

#include "connection.h"
#include "group/group.h"
#include "lx36cpu/cpu_support.h"
#include "point_names.h"

namespace lx36client {
namespace {

struct Run {
  std::vector<int32_t> tags;
  int64_t start = 0, end = 0;
  int32_t space = 0;
  bool bits = false;
};

uint16_t Limit(Lx36Group* group, int32_t number) {
  auto ask = reinterpret_cast<Lx36CpuRequestManagePointGet1Fn>(
      Lx36Entry(group->client, LX36_MODULE_CPU, "RequestManagePointGet1"));
  uint16_t limit = 0;
  if (ask != nullptr) ask(group->client->connection.cpuModule()->slot[1], number, &limit);
  return std::max<uint16_t>(limit, 1);
}

// Word-valued tags in runs of one space that meet exactly, in order of number.
std::vector<Run> RunsOf(const Lx36Group* group, std::vector<int32_t> tags) {
  std::sort(tags.begin(), tags.end(), [&](int32_t a, int32_t b) {
    const GroupTag& x = group->tags[static_cast<size_t>(a)];
    const GroupTag& y = group->tags[static_cast<size_t>(b)];
    return x.space != y.space ? x.space < y.space : x.number < y.number;
  });
  std::vector<Run> runs;
  for (int32_t index : tags) {
    const GroupTag& tag = group->tags[static_cast<size_t>(index)];
    if (runs.empty() || runs.back().space != tag.space || runs.back().end != tag.number) {
      runs.push_back({{}, tag.number, tag.number, tag.space, tag.bits});
    }
    runs.back().tags.push_back(index);
    runs.back().end = tag.end();
  }
  return runs;
}

struct RandomWrite {
  std::vector<std::string> names;
  std::vector<uint16_t> values;
  std::vector<int32_t> tags;
};

void AddPoints(const Lx36Group* group, int32_t index, RandomWrite* random) {
  const GroupTag& tag = group->tags[static_cast<size_t>(index)];
  const DeviceSpace& space = group->spaces[static_cast<size_t>(tag.space)];
  for (size_t k = 0; k < tag.staged.size(); ++k) {
    random->names.push_back(PointName(space.prefix, tag.number + static_cast<int64_t>(k), space.radix));
    random->values.push_back(tag.staged[k]);
  }
  random->tags.push_back(index);
}

class Writer {
 public:
  explicit Writer(Lx36Group* group) : group_(group) {}

  // Sends one request for tags; after a transport failure nothing more is sent.
  template <typename Send>
  void Request(const std::vector<int32_t>& tags, Send&& send) {
    uint32_t rc = dropped_ != 0 ? dropped_ : send();
    if (rc != 0 && dropped_ == 0 && Lx36IsConnected(group_->client) == 0) dropped_ = rc;
    for (int32_t index : tags) group_->tags[static_cast<size_t>(index)].status = rc;
    if (rc != 0) failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  Lx36Group* group_;
  uint32_t dropped_ = 0;
  bool failed_ = false;
};

uint32_t Write(Lx36Group* group, const std::vector<int32_t>& indexes) {
  std::vector<int32_t> wordTags;
  std::vector<int32_t> bitTags;
  std::vector<int32_t> wordBits;
  for (int32_t index : indexes) {
    const GroupTag& tag = group->tags[static_cast<size_t>(index)];
    if (tag.bitOfWord >= 0) {
      wordBits.push_back(index);
    } else if (tag.bits && tag.form.type == TagType::kBit) {
      bitTags.push_back(index);
    } else {
      wordTags.push_back(index);
    }
  }
  const double batchLimit = Limit(group, LimitBatchWrite);
  const double randomLimit = Limit(group, LimitRandomWordWrite);
  Writer writer(group);
  RandomWrite random;
  for (const Run& run : RunsOf(group, std::move(wordTags))) {
    const int64_t words = BatchWords(run.bits, run.start, run.end);
    // A batch when its frames cost no more than the run's share of random frames.
    if (!run.bits &&
        std::ceil(static_cast<double>(words) / batchLimit) > static_cast<double>(words) / randomLimit) {
      for (int32_t index : run.tags) AddPoints(group, index, &random);
      continue;
    }
    std::vector<uint16_t> values;
    for (int32_t index : run.tags) {
      const std::vector<uint16_t>& staged = group->tags[static_cast<size_t>(index)].staged;
      values.insert(values.end(), staged.begin(), staged.end());
    }
    const DeviceSpace& space = group->spaces[static_cast<size_t>(run.space)];
    const std::string name = PointName(space.prefix, run.start, space.radix);
    writer.Request(run.tags, [&] {
      return Lx36WriteWords(group->client, name.c_str(), static_cast<int32_t>(values.size()), values.data());
    });
  }
  for (int32_t index : bitTags) AddPoints(group, index, &random);
  if (!random.tags.empty()) {
    std::vector<const char*> names;
    for (const std::string& name : random.names) names.push_back(name.c_str());
    writer.Request(random.tags, [&] {
      return Lx36WriteRandom(group->client, names.data(), static_cast<int32_t>(names.size()),
                             random.values.data());
    });
  }
  for (int32_t index : wordBits) {
    const GroupTag& tag = group->tags[static_cast<size_t>(index)];
    writer.Request({index},
                   [&] { return Lx36SetBit(group->client, tag.form.device.c_str(), tag.staged[0]); });
  }
  return writer.failed() ? ClientTagFailed : 0;
}

}  // namespace
}  // namespace lx36client

extern "C" {

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36GroupWrite(Lx36Group* group, const int32_t* indexes,
                                                          int32_t count) {
  if (group == nullptr || indexes == nullptr || count < 1) return ClientArgumentInvalid;
  std::vector<int32_t> chosen;
  std::vector<bool> listed(group->tags.size());
  for (int32_t i = 0; i < count; ++i) {
    const int32_t index = indexes[i];
    if (index < 0 || index >= Lx36GroupCount(group)) return ClientArgumentInvalid;
    const lx36client::GroupTag& tag = group->tags[static_cast<size_t>(index)];
    if (!tag.hasStaged) {
      group->message = "tag \"" + tag.text + "\": has no value to write";
      return ClientArgumentInvalid;
    }
    // A tag listed twice is written once.
    if (!listed[static_cast<size_t>(index)]) chosen.push_back(index);
    listed[static_cast<size_t>(index)] = true;
  }
  return lx36client::Write(group, chosen);
}

}  // extern "C"
