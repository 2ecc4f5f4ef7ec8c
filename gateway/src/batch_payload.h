// The batch message of one controller and cycle, {"q":"good","t":"...","v":{"speed":42,...}},
// written straight into one string: the same text nlohmann::json's dump() gives for that object
// (keys in byte order, values in its number forms), without a node, a key copy and a free for
// every tag of every cycle.
#ifndef LX36GATE_BATCH_PAYLOAD_H
#define LX36GATE_BATCH_PAYLOAD_H

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tag.h"

namespace lx36gate {

class BatchPayload {
 public:
  explicit BatchPayload(const std::vector<Tag>& tags);

  // The message of the tags whose changed[i] is set, each with values[i] (a scalar or null);
  // t is the time of the read. changed and values hold one entry per tag.
  std::string Text(const std::string& t, const std::vector<char>& changed,
                   const std::vector<nlohmann::json>& values);

 private:
  std::vector<size_t> order_;      // the tags by name, as a JSON object orders its keys
  std::vector<std::string> keys_;  // each tag's name as JSON text, with its colon
  size_t lastSize_ = 0;            // the last message's length: room for the next
};

// Appends value as nlohmann::json's dump() writes it; integers and literals without a
// temporary string.
void AppendJson(const nlohmann::json& value, std::string* out);

}  // namespace lx36gate

#endif
