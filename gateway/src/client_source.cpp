// The tags of a controller read through the client: every one-word tag and every bit point
// by name in random reads, each two-word tag as one typed read.
#include <algorithm>

#include "lx36client/lx36client.h"
#include "tag_source.h"

namespace lx36gate {
namespace {

// Names in one random read; the driver divides longer lists, this keeps each call short.
constexpr size_t kRandomBatch = 64;

class ClientSource : public TagSource {
 public:
  ClientSource(std::string url, std::vector<Tag> tags, std::atomic<uint64_t>* frames)
      : url_(std::move(url)), tags_(std::move(tags)), frames_(frames) {
    for (size_t i = 0; i < tags_.size(); ++i) {
      if (TagWords(tags_[i].type) == 2) {
        pairs_.push_back(i);
      } else {
        singles_.push_back(i);
        names_.push_back(tags_[i].device.c_str());
      }
    }
  }
  ~ClientSource() override {
    if (client_ != nullptr) Lx36Close(client_);
  }
  ClientSource(const ClientSource&) = delete;
  ClientSource& operator=(const ClientSource&) = delete;

  uint32_t Read(std::vector<std::array<uint16_t, 2>>* words) override {
    if (const uint32_t rc = Opened()) return rc;
    words->assign(tags_.size(), {0, 0});
    std::vector<uint16_t> values(kRandomBatch);
    for (size_t at = 0; at < singles_.size(); at += kRandomBatch) {
      const size_t n = std::min(kRandomBatch, singles_.size() - at);
      if (const uint32_t rc =
              Lx36ReadRandom(client_, names_.data() + at, static_cast<int32_t>(n), values.data())) {
        return rc;
      }
      for (size_t k = 0; k < n; ++k) (*words)[singles_[at + k]][0] = values[k];
    }
    for (size_t i : pairs_) {
      uint16_t pair[2] = {};
      if (const uint32_t rc = Lx36ReadWords(client_, tags_[i].device.c_str(), 2, pair)) return rc;
      (*words)[i] = {pair[0], pair[1]};
    }
    return 0;
  }

  uint32_t Write(size_t tag, const uint16_t* words) override {
    if (const uint32_t rc = Opened()) return rc;
    const Tag& t = tags_[tag];
    if (t.type == TagType::kBool) return Lx36SetBit(client_, t.device.c_str(), words[0]);
    return Lx36WriteWords(client_, t.device.c_str(), TagWords(t.type), words);
  }

 private:
  static void LX36CLIENT_CALL CountFrame(void* context, int32_t direction, const uint8_t*, int32_t) {
    if (direction != 2) ++*static_cast<std::atomic<uint64_t>*>(context);
  }

  // The client reconnects by itself once open; the first open is tried each cycle until it works.
  uint32_t Opened() {
    if (client_ != nullptr) return 0;
    Lx36Options options;
    Lx36OptionsInit(&options);
    char host[256];
    if (const uint32_t rc = Lx36OptionsParse(&options, url_.c_str(), host, sizeof host)) return rc;
    options.traceFn = CountFrame;
    options.traceContext = frames_;
    return Lx36OpenWith(&options, &client_);
  }

  std::string url_;
  std::vector<Tag> tags_;
  std::atomic<uint64_t>* frames_;
  std::vector<size_t> singles_;
  std::vector<size_t> pairs_;
  std::vector<const char*> names_;
  Lx36Client* client_ = nullptr;
};

}  // namespace

std::unique_ptr<TagSource> MakeClientSource(const std::string& url, const std::vector<Tag>& tags,
                                            std::atomic<uint64_t>* frames) {
  return std::make_unique<ClientSource>(url, tags, frames);
}

std::string ResultName(uint32_t code) { return Lx36ErrorName(code); }
std::string ResultText(uint32_t code) { return Lx36ErrorText(code); }

}  // namespace lx36gate
