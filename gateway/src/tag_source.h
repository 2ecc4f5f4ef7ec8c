// Where a controller's tag values come from and writes go: one read of every tag a cycle, one
// write of one tag. The poller knows only this, so that the reads can move to the client's
// tag groups without touching it.
#ifndef LX36GATE_TAG_SOURCE_H
#define LX36GATE_TAG_SOURCE_H

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tag.h"

namespace lx36gate {

class TagSource {
 public:
  virtual ~TagSource() = default;
  // Reads every tag: words[i] holds tag i's words (two for 32-bit types, the bit in [0]).
  // 0 or the client's result code.
  virtual uint32_t Read(std::vector<std::array<uint16_t, 2>>* words) = 0;
  virtual uint32_t Write(size_t tag, const uint16_t* words) = 0;
};

// A source over the client library: url is the client's connection string; frames counts
// every frame sent or received.
std::unique_ptr<TagSource> MakeClientSource(const std::string& url, const std::vector<Tag>& tags,
                                            std::atomic<uint64_t>* frames);

// The client's name for a result code ("PortTimeout"), and its text.
std::string ResultName(uint32_t code);
std::string ResultText(uint32_t code);

}  // namespace lx36gate

#endif
