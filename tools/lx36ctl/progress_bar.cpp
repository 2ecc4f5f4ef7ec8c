/*
 * Draws a one-line progress bar on stderr while a transfer runs. Begin resets the state and the
 * unit's progress, frames sent after the first make the bar ask the unit for its percentage and
 * redraw, and End draws once more and closes the line. Without an attached api nothing is drawn,
 * though frames are still counted.
 */
#include "progress_bar.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#define LX36CTL_ISATTY _isatty
#define LX36CTL_FILENO _fileno
#else
#include <unistd.h>
#define LX36CTL_ISATTY isatty
#define LX36CTL_FILENO fileno
#endif

namespace lx36ctl {

ProgressBar::ProgressBar() {
  const char* forced = std::getenv("LX36CTL_PROGRESS");
  if (forced != nullptr) {
    enabled_ = std::strcmp(forced, "1") == 0;
  } else {
    enabled_ = LX36CTL_ISATTY(LX36CTL_FILENO(stderr)) != 0;
  }
}

void ProgressBar::Begin(const std::string& label) {
  label_ = label;
  framesSent_ = 0;
  drawn_ = false;
  active_ = true;
  if (api_ != nullptr && unit_ != nullptr) api_->StatusInitialize(unit_, 0);
}

void ProgressBar::OnFrameSent() {
  if (!active_) return;
  ++framesSent_;
  // The first request says nothing yet about how long the transfer is.
  if (!enabled_ || framesSent_ < 2 || api_ == nullptr) return;
  UnitStatus status{};
  if (api_->StatusRead(unit_, &status) == 0) Draw(status.progressPercent);
}

void ProgressBar::End() {
  if (!active_) return;
  active_ = false;
  // With no bar drawn there is no line to finish, so stderr stays untouched.
  if (!drawn_) return;
  UnitStatus status{};
  if (api_->StatusRead(unit_, &status) == 0) Draw(status.progressPercent);
  std::fprintf(stderr, "\n");
}

void ProgressBar::Draw(int32_t percent) {
  // Progress may pass 100 when an operation keeps counting against an earlier plan.
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  constexpr int kWidth = 30;
  // Integer division rounds down: 50 gives 15 marks and 99 gives 29, so the bar is full only at
  // 100.
  int filled = percent * kWidth / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), '.');
  std::fprintf(stderr, "\r%s [%s] %3d%%", label_.c_str(), bar.c_str(), static_cast<int>(percent));
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace lx36ctl
