// One connection to a controller as a host makes it: the driver and the two reference modules
// loaded by name, their handles in the PortModule and CpuModule records, a unit from the
// factory of the chosen coding and class, opened with an open record that carries the port
// settings. Without --host the session first starts the embedded simulator.
#ifndef LX36CTL_SESSION_H
#define LX36CTL_SESSION_H

#include <cstdint>
#include <memory>
#include <string>

#include "cli_options.h"
#include "driver_api.h"
#include "embedded_simulator.h"
#include "library_loader.h"
#include "lx36ether/lx36ether.h"
#include "progress_bar.h"

namespace lx36ctl {

// What the CPU-support module's "DeviceConvert" reports for a device name.
struct DeviceInfo {
  std::string code;
  int32_t number = 0;
  uint32_t kind = 0;
  uint32_t radix = 10;
};

class Session {
 public:
  explicit Session(GlobalOptions options);
  // Closes the unit, deletes it, destroys the port handle, stops the simulator, unloads.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Loads, creates and opens. Returns an exit code (kExitOk on success) with a message.
  int Start(std::string* message);

  const DriverApi& api() const { return api_; }
  void* unit() const { return unit_; }
  bool embedded() const { return options_.host.empty(); }
  // The address and port the port module talks to.
  std::string Endpoint() const;
  EmbeddedSimulator& simulator() { return simulator_; }
  ProgressBar& progress() { return progress_; }

  // The CPU-support module's view of a device name; false when it refuses the name.
  bool ConvertDevice(const std::string& name, DeviceInfo* info) const;

 private:
  static void TraceFrame(void* context, int32_t direction, const uint8_t* data, int32_t length);

  GlobalOptions options_;
  // Declared first so they are unloaded last, after everything that uses their code.
  LoadedLibrary driver_, portLibrary_, cpuLibrary_;
  DriverApi api_;
  EmbeddedSimulator simulator_;
  PortModule portModule_{};
  CpuModule cpuModule_{};
  uint8_t openRecord_[LX36_OPEN_RECORD_MIN_SIZE] = {};
  void* portHandle_ = nullptr;
  void* unit_ = nullptr;
  bool opened_ = false;
  uint16_t port_ = 0;
  ProgressBar progress_;
  void (*portDestroy_)(void*) = nullptr;
};

}  // namespace lx36ctl

#endif
