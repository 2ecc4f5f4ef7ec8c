// A progress bar on stderr for long transfers, drawn from the unit's own progress count
// (Lx36ProgressStart before the operation, Lx36ProgressRead as it goes). The unit runs on lx36ctl's
// thread, so the bar is redrawn from the port module's trace callback, which that same thread
// calls for every frame: no second thread ever touches the unit. Beside the percentage it shows
// the bytes on the wire so far (requests and responses), their rate and the time left at that
// rate:  read D0 [###########...................]  37%  12.4 KiB  96.1 KiB/s  0.2 s left
#ifndef LX36HOST_PROGRESS_BAR_H
#define LX36HOST_PROGRESS_BAR_H

#include <chrono>
#include <cstdint>
#include <string>

#include "lx36client/lx36client.h"

namespace lx36host {

class ProgressBar {
 public:
  // Draws only when stderr is a terminal (or LX36CTL_PROGRESS=1 asks for it regardless).
  ProgressBar();

  void Attach(Lx36Client* client) { client_ = client; }

  // Starts the unit's count; the bar appears once a second request goes out. totalBytes is what the
  // transfer carries (0 when it is not known).
  void Begin(const std::string& label, uint64_t totalBytes = 0);
  // Draws the final state and ends the line, when anything was drawn.
  void End();

  // Called for every frame sent or received while a transfer runs.
  void OnFrame(bool sent, int32_t length);

  int framesSent() const { return framesSent_; }

 private:
  void Draw(int32_t percent);

  Lx36Client* client_ = nullptr;
  bool enabled_ = false;
  bool active_ = false;
  bool drawn_ = false;
  int framesSent_ = 0;
  uint64_t wireBytes_ = 0;
  uint64_t totalBytes_ = 0;
  std::chrono::steady_clock::time_point started_;
  std::string label_;
};

}  // namespace lx36host

#endif
