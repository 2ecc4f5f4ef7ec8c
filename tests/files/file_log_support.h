// The TelkFiles fixture (file_test_support.h) with the controller's log taken piece by piece: the
// sequence since the last look, the frames as sent, and whether a lock is left on a drive.
#ifndef LX36_TESTS_FILES_FILE_LOG_SUPPORT_H
#define LX36_TESTS_FILES_FILE_LOG_SUPPORT_H

#include <string>
#include <vector>

#include "file_test_support.h"

namespace lx36test {

class TelkFilesLog : public TelkFiles {
 protected:
  // The sequence (Sequence) since the last call.
  std::vector<std::string> Requests() {
    std::vector<std::string> requests = Sequence(sim);
    sim.ClearLog();
    return requests;
  }
  // The request frames since the last Requests, as sent.
  std::vector<std::vector<uint8_t>> Frames() const {
    std::vector<std::vector<uint8_t>> frames;
    for (const lx36sim::RequestRecord& record : sim.log()) frames.push_back(record.raw);
    return frames;
  }
  bool AnyLocked(int d) {
    for (const auto& file : Drive(d).files()) {
      if (file.second.locked) return true;
    }
    return false;
  }
};

}  // namespace lx36test

#endif
