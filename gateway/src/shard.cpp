/*
 * Parses a K/N share and decides by a name's hash whether a gateway owns a controller; Owns relies
 * on the range ParseShard enforces, above all on N not being zero.
 */
#include "shard.h"

#include <cstdint>
#include <cstdlib>

namespace lx36gate {

bool ParseShard(const std::string& text, Shard* shard, std::string* error) {
  char* end = nullptr;
  const long k = std::strtol(text.c_str(), &end, 10);
  long n = 0;
  bool ok = end != text.c_str() && *end == '/';
  if (ok) {
    const char* rest = end + 1;
    n = std::strtol(rest, &end, 10);
    ok = end != rest && *end == '\0' && n >= 1 && n <= 1000 && k >= 1 && k <= n;
  }
  if (!ok) {
    *error = "--shard " + text + ": takes K/N with 1 <= K <= N <= 1000";
    return false;
  }
  shard->k = static_cast<int>(k);
  shard->n = static_cast<int>(n);
  return true;
}

bool Owns(const Shard& shard, const std::string& controller) {
  uint32_t h = 2166136261u;
  for (unsigned char c : controller) h = (h ^ c) * 16777619u;
  // The remainder is taken unsigned, since a hash above 2147483647 would turn negative as an int.
  return static_cast<int>(h % static_cast<uint32_t>(shard.n)) == shard.k - 1;
}

}  // namespace lx36gate
