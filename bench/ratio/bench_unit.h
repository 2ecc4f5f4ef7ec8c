// A unit as a host makes one: the driver's factory with the reference CPU-support module and a
// port module loaded by name, opened with the header fields every request carries.
#ifndef LX36_BENCH_BENCH_UNIT_H
#define LX36_BENCH_BENCH_UNIT_H

#include <cstdint>
#include <string>
#include <vector>

#include "lx36ether/lx36ether.h"
#include "lx36sim/controller.h"

namespace lx36bench {

enum class PortKind { kReplay, kTcp };

class BenchUnit {
 public:
  // kReplay: answers from the in-process simulator while recording, then from the recording.
  // kTcp: the reference port module to a controller at 127.0.0.1:tcpPort.
  BenchUnit(bool binary, PortKind kind, uint16_t tcpPort = 0);
  ~BenchUnit();
  BenchUnit(const BenchUnit&) = delete;
  BenchUnit& operator=(const BenchUnit&) = delete;

  bool ok() const { return unit_ != nullptr && opened_; }
  void* unit() const { return unit_; }
  lx36sim::Controller& sim() { return sim_; }

  // Replay port only: record the responses of the requests that follow, then answer from them.
  void Record();
  bool Replay();
  // Responses recorded since Record().
  int32_t Recorded() const;
  // Bytes of the last request and response recorded.
  void LastSizes(int32_t* request, int32_t* response) const;

 private:
  static int32_t Respond(void* context, const uint8_t* request, int32_t length, uint8_t* response,
                         int32_t room);

  lx36sim::Controller sim_;
  PortKind kind_;
  void* portLibrary_ = nullptr;
  void* portHandle_ = nullptr;
  PortModule portRecord_{};
  CpuModule cpuRecord_{};
  uint8_t openRecord_[LX36_OPEN_RECORD_MIN_SIZE]{};
  void* unit_ = nullptr;
  bool opened_ = false;
};

// The point names D<first> to D<first + count - 1>.
std::vector<CString> WordNames(int32_t first, int32_t count);

}  // namespace lx36bench

#endif
