// The end of a transfer between a local file and the controller: bytes and time, as text or as
// JSON members.
#ifndef LX36CTL_FILE_TRANSFER_REPORT_H
#define LX36CTL_FILE_TRANSFER_REPORT_H

#include <chrono>
#include <cstdint>
#include <string>

#include "host_names.h"

namespace lx36ctl {

class TransferClock {
 public:
  TransferClock() : start_(std::chrono::steady_clock::now()) {}
  int64_t ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

// "read 1000 bytes from 0:MAIN.TPG to main.tpg in 12 ms" on stdout.
void PrintTransfer(const std::string& verb, int64_t bytes, const std::string& from, const std::string& to,
                   int64_t elapsedMs);
// {"bytes", "elapsedMs"}.
JsonObject TransferJson(int64_t bytes, int64_t elapsedMs);

}  // namespace lx36ctl

#endif
