// A controller's tags as one tag group of the client: the group plans the fewest requests
// under the unit's limits and keeps a status per tag. The group is made without a monitor
// registration, which the controller shares with every other host that talks to it.
#include "lx36client/lx36client.h"
#include "tag_source.h"

namespace lx36gate {
namespace {

class GroupSource : public TagSource {
 public:
  GroupSource(std::string url, const std::vector<Tag>& tags, std::atomic<uint64_t>* frames)
      : url_(std::move(url)), tags_(tags), frames_(frames) {}
  ~GroupSource() override {
    Lx36GroupDestroy(group_);
    if (client_ != nullptr) Lx36Close(client_);
  }
  GroupSource(const GroupSource&) = delete;
  GroupSource& operator=(const GroupSource&) = delete;

  uint32_t Read(std::vector<Reading>* readings) override {
    if (const uint32_t rc = Opened()) return rc;
    const uint32_t rc = Lx36GroupRead(group_);
    readings->assign(tags_.size(), {});
    bool anyRead = false;
    uint32_t first = 0;
    for (size_t i = 0; i < tags_.size(); ++i) {
      Reading& r = (*readings)[i];
      const auto index = static_cast<int32_t>(i);
      r.status = Lx36GroupStatus(group_, index);
      if (r.status == 0) r.status = Lx36GroupGetNumbers(group_, index, &r.value, 1, nullptr);
      anyRead = anyRead || r.status == 0;
      if (first == 0) first = r.status;
    }
    if (rc == 0 || anyRead) return 0;
    return first != 0 ? first : rc;  // nothing came back: the controller's fault, not a tag's
  }

  bool TypeOf(size_t tag, TagType* type) const override {
    if (tag >= types_.size()) return false;
    *type = types_[tag];
    return true;
  }

  uint32_t Write(size_t tag, double value) override {
    if (const uint32_t rc = Opened()) return rc;
    const auto index = static_cast<int32_t>(tag);
    if (const uint32_t rc = Lx36GroupSetNumbers(group_, index, &value, 1)) return rc;
    const uint32_t rc = Lx36GroupWrite(group_, &index, 1);
    return rc == ClientTagFailed ? Lx36GroupStatus(group_, index) : rc;
  }

  std::string Detail() const override { return detail_; }

 private:
  static void LX36CLIENT_CALL CountFrame(void* context, int32_t direction, const uint8_t*, int32_t) {
    if (direction != 2) ++*static_cast<std::atomic<uint64_t>*>(context);
  }

  // Once open, the client reconnects by itself; until then each cycle tries again. A tag the
  // group refuses keeps the controller from being read, with the group's reason as the detail.
  uint32_t Opened() {
    detail_.clear();
    if (client_ == nullptr) {
      Lx36Options options;
      Lx36OptionsInit(&options);
      char host[256];
      if (const uint32_t rc = Lx36OptionsParse(&options, url_.c_str(), host, sizeof host)) return rc;
      options.traceFn = CountFrame;
      options.traceContext = frames_;
      if (const uint32_t rc = Lx36OpenWith(&options, &client_)) return rc;
    }
    if (group_ != nullptr) return 0;
    if (const uint32_t rc = Lx36GroupCreate(client_, 0, &group_)) return rc;
    types_.clear();
    for (const Tag& t : tags_) {
      int32_t index = 0;
      Lx36TagInfo info{};
      uint32_t rc = Lx36GroupAdd(group_, t.text.c_str(), &index);
      if (rc == 0) rc = Lx36GroupTagInfo(group_, index, &info);
      TagType type{};
      if (rc == 0 && !TagTypeOf(info.type, info.elements, &type)) {
        detail_ = "tag \"" + t.text + "\": an array or text; the gateway publishes single values";
        rc = ClientTagInvalid;
      } else if (rc != 0) {
        detail_ = Lx36GroupMessage(group_);
      }
      if (rc != 0) {
        Lx36GroupDestroy(group_);
        group_ = nullptr;
        types_.clear();
        return rc;
      }
      types_.push_back(type);
    }
    return 0;
  }

  std::string url_;
  const std::vector<Tag>& tags_;  // the configuration's, which outlives the source
  std::atomic<uint64_t>* frames_;
  Lx36Client* client_ = nullptr;
  Lx36Group* group_ = nullptr;
  std::vector<TagType> types_;  // filled once every tag is in the group
  std::string detail_;
};

}  // namespace

std::unique_ptr<TagSource> MakeGroupSource(const std::string& url, const std::vector<Tag>& tags,
                                           std::atomic<uint64_t>* frames) {
  return std::make_unique<GroupSource>(url, tags, frames);
}

std::string ResultName(uint32_t code) { return Lx36ErrorName(code); }
std::string ResultText(uint32_t code) { return Lx36ErrorText(code); }

}  // namespace lx36gate
