/*
 * Words the result of a finished transfer from its byte count and time, either as one sentence on
 * stdout or as a JSON object.
 */
#include "file_transfer_report.h"

#include <cstdio>

namespace lx36ctl {

void PrintTransfer(const std::string& verb, int64_t bytes, const std::string& from, const std::string& to,
                   int64_t elapsedMs) {
  // Just 1 goes without the plural s; 0 is printed as "0 bytes".
  std::printf("%s %lld byte%s from %s to %s in %lld ms\n", verb.c_str(), static_cast<long long>(bytes),
              bytes == 1 ? "" : "s", from.c_str(), to.c_str(), static_cast<long long>(elapsedMs));
}

JsonObject TransferJson(int64_t bytes, int64_t elapsedMs) {
  return JsonObject().Add("bytes", bytes).Add("elapsedMs", elapsedMs);
}

}  // namespace lx36ctl
