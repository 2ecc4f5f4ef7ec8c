// The simulated controller behind its Ethernet interface module: it answers one whole request
// frame with one whole response frame, in the coding it was built for.
//
// Response frames: ASCII "D000", network and PC numbers (2 digits each), module I/O number
// (4) and station number (2) as the request gave them, data length (4, counting the end code
// and the data), end code (4), data. Binary: D0 00, network, PC, module I/O (LE16), station,
// data length (LE16), end code (LE16), data. A response with a non-zero end code carries no data.
#ifndef LX36SIM_CONTROLLER_H
#define LX36SIM_CONTROLLER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "lx36sim/constants.h"
#include "lx36sim/faults.h"
#include "lx36sim/model.h"

namespace lx36sim {

enum class Coding { kAscii, kBinary };

// One device field of a request: code text as the table names it ("D*", "SM"), first number,
// and points (bits for bit units, words for word units; 1 per random word point, 2 per
// double-word point). Buffer memory requests record "BM" with the word address and words,
// module buffer requests "MB" with the byte address and bytes.
struct DevicePoint {
  std::string code;
  uint32_t number = 0;
  uint32_t count = 0;
};

struct RequestRecord {
  std::vector<uint8_t> raw;  // the request frame as received
  bool headerValid = false;  // false: command and subcommand could not be read
  uint16_t command = 0;
  uint16_t subcommand = 0;
  std::vector<DevicePoint> devices;
  int drive = -1;           // file requests: the drive addressed
  uint16_t fileNumber = 0;  // file requests that carry one
  int module = -1;          // module buffer requests: the module number
  uint16_t endCode = 0;     // what was answered
};

// The registration of command 0801, kept until the next one.
struct MonitorEntry {
  const DeviceEntry* deviceType;
  uint32_t number;
  bool doubleWord;
};

class Controller {
 public:
  explicit Controller(Coding coding);

  // Answers one whole request frame with one whole response frame (an empty vector: the
  // response is dropped by an injected fault). Never crashes on any input. Thread-safe.
  std::vector<uint8_t> Answer(const uint8_t* request, size_t length);

  Coding coding() const { return coding_; }
  Model& model() { return model_; }
  Faults& faults() { return faults_; }
  // Every request answered (the last ones under a log limit), in order. While a Server runs,
  // read LogSnapshot instead.
  const std::vector<RequestRecord>& log() const;
  std::vector<RequestRecord> LogSnapshot() const;
  void ClearLog();
  // Keeps only the last `most` records (0: all, the default); a long-running server sets it.
  void SetLogLimit(size_t most);
  // Called by Answer with every request it answered, under the controller's lock, before the
  // response goes out (a test rig's request log). Set it before serving.
  void SetRequestObserver(std::function<void(const RequestRecord&)> observer) {
    observer_ = std::move(observer);
  }
  // Held by Answer; a test that changes the model while a server runs takes it too.
  std::mutex& mutex() { return mutex_; }

 private:
  Coding coding_;
  Model model_;
  Faults faults_;
  std::vector<MonitorEntry> monitor_;
  void Record(RequestRecord record);
  void PutLogInOrder() const;

  // Under a limit, a ring: once full, each record takes the place of the oldest, at logHead_.
  mutable std::vector<RequestRecord> log_;
  mutable size_t logHead_ = 0;
  size_t logLimit_ = 0;
  std::function<void(const RequestRecord&)> observer_;
  mutable std::mutex mutex_;
};

}  // namespace lx36sim

#endif  // LX36SIM_CONTROLLER_H
