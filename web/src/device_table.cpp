/*
 * Keeps one tag group alive between refreshes and reads it again for as long as the query stays
 * the same. Read compares the query with key_ and has Build make a new group when they differ;
 * Build starts with Drop, so nothing of the old rows survives. devices_, readAt_ and last_ run
 * parallel to the group's tags, one entry a row.
 */
#include "device_table.h"

#include <chrono>

#include "api_reply.h"
#include "device_names.h"
#include "lx36host/device_labels.h"

namespace lx36web {
namespace {

using Json = nlohmann::json;

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool BitRows(const TableQuery& query) { return query.type == "bits" && query.info.kind == DeviceKindBit; }

// The tag type a row is read as, and the words it takes.
const char* TagType(const TableQuery& query) {
  if (BitRows(query)) return "bit";
  // These are tag types already. The pointer leads into query, so it is good only while query
  // lives. "hex", and "bits" on a word device, go on to uint16.
  if (query.type == "int16" || query.type == "int32" || query.type == "float32") return query.type.c_str();
  return "uint16";
}

int64_t WordsPerRow(const TableQuery& query) {
  return query.type == "int32" || query.type == "float32" ? 2 : 1;
}

}  // namespace

DeviceTable::~DeviceTable() { Drop(); }

void DeviceTable::Drop() {
  Lx36GroupDestroy(group_);
  group_ = nullptr;
  // An empty key matches no query, as a built key contains '|'; after a failed Build the next Read
  // therefore tries again.
  key_.clear();
  devices_.clear();
  readAt_.clear();
  last_.clear();
}

bool DeviceTable::Build(const lx36host::Session& session, const TableQuery& query, std::string* message) {
  Drop();
  uint32_t rc = Lx36GroupCreate(session.client(), 0, &group_);
  if (rc != 0) {
    *message = std::string("the tag group could not be made: ") + Lx36ErrorText(rc);
    return false;
  }
  // A row of a word type on a bit device spans 16 points a word.
  int64_t step = BitRows(query) ? 1 : WordsPerRow(query) * (query.info.kind == DeviceKindBit ? 16 : 1);
  // int32 rows from D100 step by 2: D100, D102, D104. From M0 they step by 32: M0, M32, M64.
  for (int64_t row = 0; row < query.rows; ++row) {
    std::string device = PointName(query.device, query.info, row * step);
    std::string tag = device + ":" + TagType(query);
    if (Lx36GroupAdd(group_, tag.c_str(), nullptr) != 0) {
      *message = Lx36GroupMessage(group_);
      // Comes after the message is fetched, because it destroys the group that is asked for it.
      Drop();
      return false;
    }
    devices_.push_back(device);
  }
  readAt_.assign(devices_.size(), 0);
  last_.assign(devices_.size(), Json());
  key_ = query.device + "|" + std::to_string(query.rows) + "|" + query.type;
  return true;
}

bool DeviceTable::Read(const lx36host::Session& session, const TableQuery& query, Json* reply,
                       std::string* message) {
  if (query.device + "|" + std::to_string(query.rows) + "|" + query.type != key_ &&
      !Build(session, query, message)) {
    return false;
  }
  Lx36GroupRead(group_);  // every row has its own status
  int64_t now = NowMs();
  int32_t frames = 0;
  Lx36GroupFrames(group_, &frames);
  Json rows = Json::array();
  for (size_t i = 0; i < devices_.size(); ++i) {
    // Build adds the tags in row order to a fresh group, so a row's number is also its tag's
    // index.
    auto index = static_cast<int32_t>(i);
    uint32_t status = Lx36GroupStatus(group_, index);
    if (status == 0) readAt_[i] = now;
    Lx36TagInfo info{};
    Lx36GroupTagInfo(group_, index, &info);
    Json row = {
        {"device", devices_[i]}, {"tag", info.text}, {"readAt", readAt_[i] != 0 ? Json(readAt_[i]) : Json()}};
    double value = 0;
    uint16_t words[2] = {0, 0};
    int32_t count = 0;
    if (status == 0 && Lx36GroupGetNumbers(group_, index, &value, 1, nullptr) == 0 &&
        Lx36GroupGetWords(group_, index, words, 2, &count) == 0) {
      // Replaced only by a good read. A row read well at 1000 that fails at 2000 still shows its
      // old value and readAt 1000, next to the new error and the reply's readAt 2000.
      last_[i] = {value, std::vector<uint16_t>(words, words + count)};
    }
    row["value"] = last_[i].is_null() ? Json() : last_[i][0];
    row["words"] = last_[i].is_null() ? Json::array() : last_[i][1];
    row["error"] = status == 0 ? Json() : DescribeResult(status);
    rows.push_back(std::move(row));
  }
  *reply = {
      {"device", query.device}, {"type", query.type}, {"frames", frames}, {"readAt", now}, {"rows", rows}};
  return true;
}

}  // namespace lx36web
