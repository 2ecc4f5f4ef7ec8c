/*
 * Holds faults that are armed in advance and met by later requests. The arming methods fill lists
 * and counters; the Take methods report a fault and spend one use of it in the same locked step.
 * Device faults are the exception: they are handed out as a copy and stay until Clear. One mutex
 * guards all of this state.
 */
#include "lx36sim/faults.h"

#include "lx36sim/device_table.h"

namespace lx36sim {

void Faults::EndCodeOnRequest(int n, uint16_t endCode) {
  std::lock_guard<std::mutex> lock(mutex_);
  // TakeRequestEndCode counts down before it tests for 0, so an entry starting at 0 would go
  // negative and never fire.
  if (n >= 1) requestFaults_.push_back({n, endCode});
}

void Faults::EndCodeOnCommand(uint16_t command, uint16_t endCode, int times) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Subcommand -1 matches every subcommand. A negative times is never counted down, so that fault
  // lasts until Clear.
  if (times != 0) commandFaults_.push_back({command, -1, endCode, times});
}

void Faults::EndCodeOnCommand(uint16_t command, uint16_t subcommand, uint16_t endCode, int times) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (times != 0) commandFaults_.push_back({command, subcommand, endCode, times});
}

void Faults::EndCodeOnDevice(std::string_view code, uint32_t number, uint16_t endCode) {
  const DeviceEntry* d = FindDevice(code);
  if (d == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  deviceFaults_.push_back({d->storage, number, endCode});
}

void Faults::DropNext(int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  drops_ += count > 0 ? count : 0;
}

void Faults::TruncateNext(size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  truncate_ = true;
  truncateBytes_ = bytes;
}

void Faults::DelayNext(std::chrono::milliseconds delay, int count) {
  std::lock_guard<std::mutex> lock(mutex_);
  delay_ = delay;
  // Replaces an earlier count, where DropNext adds to it.
  delays_ = count > 0 ? count : 0;
}

void Faults::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  requestFaults_.clear();
  commandFaults_.clear();
  deviceFaults_.clear();
  drops_ = 0;
  truncate_ = false;
  growth_ = 0;
  growths_ = 0;
  delays_ = 0;
}

uint16_t Faults::TakeRequestEndCode(uint16_t command, uint16_t subcommand) {
  std::lock_guard<std::mutex> lock(mutex_);
  uint16_t code = 0;
  for (auto it = requestFaults_.begin(); it != requestFaults_.end();) {
    // Each request counts down every entry, so entries armed with 1 and 3 fire on the first and
    // third request. If two fall due together, the one armed first gives the code and both are
    // erased.
    if (--it->remaining == 0) {
      if (code == 0) code = it->endCode;
      it = requestFaults_.erase(it);
    } else {
      ++it;
    }
  }
  // Returning here leaves the command faults unspent for a later request.
  if (code != 0) return code;
  for (auto it = commandFaults_.begin(); it != commandFaults_.end(); ++it) {
    if (it->command != command || (it->subcommand >= 0 && it->subcommand != subcommand)) continue;
    code = it->endCode;
    if (it->times > 0 && --it->times == 0) commandFaults_.erase(it);
    return code;
  }
  return 0;
}

std::vector<Faults::DeviceFault> Faults::deviceFaults() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return deviceFaults_;
}

bool Faults::TakeDrop() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (drops_ == 0) return false;
  --drops_;
  return true;
}

bool Faults::TakeTruncate(size_t* bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!truncate_) return false;
  truncate_ = false;
  *bytes = truncateBytes_;
  return true;
}

void Faults::GrowAfterNextSearch(uint32_t bytes, int times) {
  std::lock_guard<std::mutex> lock(mutex_);
  growth_ = bytes;
  growths_ = times;
}

uint32_t Faults::TakeGrowth() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (growths_ == 0) return 0;
  // A negative count is not lowered, so growth goes on until Clear.
  if (growths_ > 0) --growths_;
  return growth_;
}

std::chrono::milliseconds Faults::TakeDelay() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (delays_ == 0) return std::chrono::milliseconds(0);
  --delays_;
  return delay_;
}

}  // namespace lx36sim
