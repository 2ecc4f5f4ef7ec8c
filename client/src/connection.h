// One connection as a host makes it: the driver and the two reference modules loaded by name,
// their handles in the PortModule and CpuModule records, a unit from the factory of the chosen
// coding and class, opened with an open record that carries the port settings. It owns the
// reconnect policy and the lock that serialises the calls of one handle.
#ifndef LX36CLIENT_CONNECTION_H
#define LX36CLIENT_CONNECTION_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "lx36client/driver_api.hpp"
#include "lx36client/lx36client.h"
#include "lx36cpu/cpu_support.h"
#include "lx36ether/lx36ether.h"
#include "module_library.h"

namespace lx36client {

// The port module's codes after which the connection is closed and opened again on the next
// call: it could not connect, send, or receive one whole response.
bool IsTransportFailure(uint32_t code);

class Connection {
 public:
  Connection() = default;
  // Closes the unit, deletes it and destroys the port handle; the libraries unload after.
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Loads, creates and opens (1 + retries attempts). Returns 0, or the code of what failed with
  // a sentence in *message.
  uint32_t Start(const Lx36Options& options, std::string* message);

  // Runs call(api, unit) under the handle's lock, opening the unit again first when a transport
  // failure closed it; a transport failure of the call closes it.
  template <typename Call>
  uint32_t Run(Call&& call) {
    std::lock_guard<std::mutex> lock(mutex_);
    BeginCall();
    uint32_t rc = EnsureOpen();
    if (rc == 0) {
      rc = call(api_, unit_);
      if (IsTransportFailure(rc)) Drop();
    }
    EndCall();
    return rc;
  }

  // Runs call(api, unit) without the lock and without opening: for what only reads the unit's
  // own state and may run inside a call of this handle, on its thread (from its trace callback).
  template <typename Call>
  uint32_t Peek(Call&& call) const {
    return call(api_, unit_);
  }

  // Interrupts the call in progress (from any thread). See Lx36Cancel.
  void Cancel();

  bool connected() const { return open_; }
  // Counts the successful opens; a call that finds it changed knows the controller-side state
  // it set up (a monitor registration) may be gone. Read it inside Run.
  uint64_t openGeneration() const { return openGeneration_; }
  void* unit() const { return unit_; }
  const ModuleLibrary& module(int32_t which) const;
  CpuModule* cpuModule() { return &cpuModule_; }
  // The CPU-support module's device name conversion, looked up once when the modules load (a
  // look-up takes the loader's lock, which every thread of the process shares); null when the
  // module lacks it.
  Lx36CpuDeviceConvertFn deviceConvert() const { return deviceConvert_; }

 private:
  uint32_t Load(const Lx36Options& options, std::string* message);
  // Opens with retries and backoff when the unit is not open.
  uint32_t EnsureOpen();
  uint32_t OpenOnce();
  void Drop();
  void BeginCall();
  void EndCall();
  // Waits before another attempt; false when a cancel came first.
  bool Backoff(uint32_t delayMs);

  // Declared first so they unload last, after everything that uses their code.
  ModuleLibrary driver_, portLibrary_, cpuLibrary_;
  DriverApi api_;
  PortModule portModule_{};
  CpuModule cpuModule_{};
  uint8_t openRecord_[LX36_OPEN_RECORD_MIN_SIZE] = {};
  void* portHandle_ = nullptr;
  void* unit_ = nullptr;
  void (*portDestroy_)(void*) = nullptr;
  uint32_t (*portCancel_)(void*, int32_t) = nullptr;
  Lx36CpuDeviceConvertFn deviceConvert_ = nullptr;
  int32_t retries_ = 0;
  uint32_t backoffMs_ = 0, backoffMaxMs_ = 0;

  // Held by every call of the handle except Cancel.
  std::mutex mutex_;
  // True while the unit holds an open port and frame buffer (read by Lx36IsConnected unlocked).
  std::atomic<bool> open_{false};
  uint64_t openGeneration_ = 0;

  // Guards what Cancel touches: whether a call is in progress and whether it was canceled.
  std::mutex cancelMutex_;
  std::condition_variable cancelSignal_;
  bool inCall_ = false;
  bool canceled_ = false;
};

}  // namespace lx36client

// The handle of the C interface.
struct Lx36Client {
  lx36client::Connection connection;
  // Lx36MonitorRegister's devices, registered again when the open generation moved on.
  std::vector<std::string> monitorDevices;
  uint64_t monitorGeneration = 0;
  // Written under the handle's lock; Lx36MonitorLimit reads it without.
  std::atomic<int32_t> monitorLimit{0};
  // Counts successful Lx36MonitorRegister calls: a group that registered knows whether its
  // registration is still the one in force.
  std::atomic<uint64_t> monitorRegistrations{0};
};

#endif
