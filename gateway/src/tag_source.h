// Where a controller's tag values come from and writes go: one read of every tag a cycle, one
// write of one tag. The poller knows only this.
#ifndef LX36GATE_TAG_SOURCE_H
#define LX36GATE_TAG_SOURCE_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tag.h"

namespace lx36gate {

struct Reading {
  uint32_t status = 0;  // 0, or why this tag was not read
  double value = 0;
};

class TagSource {
 public:
  virtual ~TagSource() = default;
  // Reads every tag into readings (one per tag). 0 when the controller answered, even if some
  // tags were refused (their status says why); else the code that failed the whole read.
  virtual uint32_t Read(std::vector<Reading>* readings) = 0;
  // The tag's type, known once the source has reached the controller; false before.
  virtual bool TypeOf(size_t tag, TagType* type) const = 0;
  virtual uint32_t Write(size_t tag, double value) = 0;
  // What the last failure was about, when the code alone does not say (a refused tag).
  virtual std::string Detail() const = 0;
};

// A source over the client library's tag groups: url is the client's connection string;
// frames counts every frame sent or received. tags are read where they are (a controller has
// thousands), so they must outlive the source.
std::unique_ptr<TagSource> MakeGroupSource(const std::string& url, const std::vector<Tag>& tags,
                                           std::atomic<uint64_t>* frames);

// The client's name for a result code ("PortTimeout"), and its text.
std::string ResultName(uint32_t code);
std::string ResultText(uint32_t code);

}  // namespace lx36gate

#endif
