// Shares of the controllers among N gateways: a controller belongs to shard K of N (1 to N)
// when a hash of its name (FNV-1a, 32 bits) leaves K - 1 divided by N, so every gateway
// finds the same share from the same names, wherever it runs.
#ifndef LX36GATE_SHARD_H
#define LX36GATE_SHARD_H

#include <string>

namespace lx36gate {

struct Shard {
  int k = 1;
  int n = 1;
};

// "K/N" with 1 <= K <= N <= 1000. False with the rule in *error.
bool ParseShard(const std::string& text, Shard* shard, std::string* error);
bool Owns(const Shard& shard, const std::string& controller);

}  // namespace lx36gate

#endif
