// One connection to a controller, made by the client library (which loads the driver and the
// two reference modules by name, fills their records and the open record, and opens the unit);
// the host then calls the driver's exports on that unit itself. Without --host and --port the
// session first starts the embedded simulator.
#ifndef LX36HOST_SESSION_H
#define LX36HOST_SESSION_H

#include <cstdint>
#include <memory>
#include <string>

#include "lx36client/driver_api.hpp"
#include "lx36client/lx36client.h"
#include "lx36ether/lx36ether.h"
#include "lx36host/cli_options.h"
#include "lx36host/embedded_simulator.h"
#include "lx36host/progress_bar.h"

namespace lx36host {

using lx36client::DriverApi;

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
  // Closes the connection (unit, port handle, modules), then stops the simulator.
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Loads, creates and opens. Returns an exit code (kExitOk on success) with a message, and
  // the result code of what failed in *result when given (0 when the failure has none).
  int Start(std::string* message, uint32_t* result = nullptr);

  const DriverApi& api() const { return api_; }
  // The client connection under the unit (for the client's own calls: tag groups, bounded reads
  // and safe writes of files).
  Lx36Client* client() const { return client_; }
  void* unit() const { return unit_; }
  bool embedded() const { return UsesEmbeddedSimulator(options_); }
  // The address and port the port module talks to.
  std::string Endpoint() const;
  EmbeddedSimulator& simulator() { return simulator_; }
  ProgressBar& progress() { return progress_; }
  // Response frames received so far: 0 while no request has been answered.
  int framesReceived() const { return framesReceived_; }

  // The CPU-support module's view of a device name; false when it refuses the name.
  bool ConvertDevice(const std::string& name, DeviceInfo* info) const;

 private:
  static void TraceFrame(void* context, int32_t direction, const uint8_t* data, int32_t length);

  GlobalOptions options_;
  EmbeddedSimulator simulator_;
  Lx36Client* client_ = nullptr;
  DriverApi api_;
  void* unit_ = nullptr;
  uint16_t port_ = 0;
  ProgressBar progress_;
  int framesReceived_ = 0;
};

}  // namespace lx36host

#endif
