// Faults that tests arm on the simulated controller. A refused request (an injected end code)
// changes nothing; a dropped, truncated or delayed response belongs to a request that was
// carried out, as when a reply is lost on its way back.
#ifndef LX36SIM_FAULTS_H
#define LX36SIM_FAULTS_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "lx36sim/constants.h"

namespace lx36sim {

class Faults {
 public:
  // The nth request from now on (1: the next one) is answered with endCode.
  void EndCodeOnRequest(int n, uint16_t endCode = kEndInjected);
  // The next `times` requests with this command answer endCode; times < 0: until Clear.
  void EndCodeOnCommand(uint16_t command, uint16_t endCode = kEndInjected, int times = 1);
  // The same for one subcommand of the command only.
  void EndCodeOnCommand(uint16_t command, uint16_t subcommand, uint16_t endCode, int times);
  // Every device request whose points cover this device answers endCode, until Clear.
  void EndCodeOnDevice(std::string_view code, uint32_t number, uint16_t endCode);
  // The responses to the next `count` requests are dropped (Answer returns no bytes).
  void DropNext(int count = 1);
  // The response to the next request keeps only its first `bytes` bytes.
  void TruncateNext(size_t bytes);
  // The file that the next search (0203) finds grows by `bytes` once that search is answered, as
  // when another host writes it between a host's size query and its read; so for the next `times`
  // searches (times < 0: until Clear), as for a file that never stops growing.
  void GrowAfterNextSearch(uint32_t bytes, int times = 1);
  // The server waits `delay` before it sends each of the next `count` responses.
  void DelayNext(std::chrono::milliseconds delay, int count = 1);
  void Clear();

  // For the controller and the server.
  struct DeviceFault {
    uint8_t storage;
    uint32_t number;
    uint16_t endCode;
  };
  // The end code armed for this request (0: none); counts the request.
  uint16_t TakeRequestEndCode(uint16_t command, uint16_t subcommand);
  std::vector<DeviceFault> deviceFaults() const;
  // What to do with the response to the request just answered.
  bool TakeDrop();
  bool TakeTruncate(size_t* bytes);
  // The growth armed for the file a search found (0: none).
  uint32_t TakeGrowth();
  std::chrono::milliseconds TakeDelay();

 private:
  struct CommandFault {
    uint16_t command;
    int subcommand;  // -1: any
    uint16_t endCode;
    int times;
  };
  struct RequestFault {
    long remaining;
    uint16_t endCode;
  };
  mutable std::mutex mutex_;
  std::vector<RequestFault> requestFaults_;
  std::vector<CommandFault> commandFaults_;
  std::vector<DeviceFault> deviceFaults_;
  int drops_ = 0;
  bool truncate_ = false;
  size_t truncateBytes_ = 0;
  uint32_t growth_ = 0;
  int growths_ = 0;
  std::chrono::milliseconds delay_{0};
  int delays_ = 0;
};

}  // namespace lx36sim

#endif  // LX36SIM_FAULTS_H
