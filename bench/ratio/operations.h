// The operations the ratio benchmark measures, each one call of an exported entry with buffers
// of its own, and what the call moves: the units of work it does (words, names or monitor
// entries) and the words of payload one request carries.
#ifndef LX36_BENCH_OPERATIONS_H
#define LX36_BENCH_OPERATIONS_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lx36bench {

enum class Payload { kRead, kWrite, kNone };

struct Operation {
  std::string name;
  int64_t units = 0;            // words, names or entries one call handles
  int64_t wordsPerRequest = 0;  // payload words of one request, for the baselines
  Payload payload = Payload::kNone;
  std::function<bool(void* unit)> setup;  // before the calls (a monitor registration); may be empty
  std::function<uint32_t(void* unit)> call;
};

// Reads from D0, or from the named device (file registers, ZR0, hold the longest runs).
Operation BatchRead(int32_t words, const char* device = "D0");
Operation BatchWrite(int32_t words);
Operation RandomRead(int32_t count);
Operation RandomWrite(int32_t count, bool withWordBit);
Operation MonitorRead(int32_t entries);

}  // namespace lx36bench

#endif
