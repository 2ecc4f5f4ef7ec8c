// What read-tags, poll and plan share: a tag group loaded from the command line's tags and tag
// files, and each tag's value as text, as CSV cells and as JSON.
#ifndef LX36CTL_TAG_GROUP_H
#define LX36CTL_TAG_GROUP_H

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command.h"
#include "lx36client/lx36client.h"
#include "sample_text.h"

namespace lx36ctl {

// A group on the session's connection; destroyed with it.
class TagGroup {
 public:
  TagGroup() = default;
  ~TagGroup() { Lx36GroupDestroy(group_); }
  TagGroup(const TagGroup&) = delete;
  TagGroup& operator=(const TagGroup&) = delete;

  // Creates the group and adds every argument: one that names an existing file is a tag file,
  // any other a tag. On failure reports it as a usage error and returns its exit code.
  int Load(CommandContext& context, Session* session, const std::vector<std::string>& args);

  Lx36Group* get() const { return group_; }
  int32_t size() const { return Lx36GroupCount(group_); }
  std::string Text(int32_t index) const;
  // The value: a number, true/false for a bit, a string for text, an array; null when the tag
  // failed.
  nlohmann::ordered_json Value(int32_t index) const;
  // The value for people: numbers as read, text in quotes, arrays in brackets.
  std::string ValueText(int32_t index) const;
  // The column headers of CSV: one a scalar, TAG[i] for each element of an array.
  std::vector<std::string> CsvHeaders() const;
  // The cells of one cycle, in the headers' order; empty for a tag that failed.
  std::vector<std::string> CsvCells() const;

 private:
  Lx36Group* group_ = nullptr;
};

}  // namespace lx36ctl

#endif
