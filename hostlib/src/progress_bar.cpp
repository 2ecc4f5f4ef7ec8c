#include "lx36host/progress_bar.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <io.h>
#define LX36HOST_ISATTY _isatty
#define LX36HOST_FILENO _fileno
#else
#include <unistd.h>
#define LX36HOST_ISATTY isatty
#define LX36HOST_FILENO fileno
#endif

namespace lx36host {
namespace {

// "512 B", "12.4 KiB", "3.1 MiB".
std::string ByteCount(double bytes) {
  char text[32];
  if (bytes < 1024) {
    std::snprintf(text, sizeof text, "%.0f B", bytes);
  } else if (bytes < 1024.0 * 1024) {
    std::snprintf(text, sizeof text, "%.1f KiB", bytes / 1024);
  } else {
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024.0 * 1024));
  }
  return text;
}

}  // namespace

ProgressBar::ProgressBar() {
  const char* forced = std::getenv("LX36CTL_PROGRESS");
  if (forced != nullptr) {
    enabled_ = std::strcmp(forced, "1") == 0;
  } else {
    enabled_ = LX36HOST_ISATTY(LX36HOST_FILENO(stderr)) != 0;
  }
}

void ProgressBar::Begin(const std::string& label, uint64_t totalBytes) {
  label_ = label;
  totalBytes_ = totalBytes;
  framesSent_ = 0;
  wireBytes_ = 0;
  started_ = std::chrono::steady_clock::now();
  drawn_ = false;
  active_ = true;
  if (client_ != nullptr) Lx36ProgressStart(client_);
}

void ProgressBar::OnFrame(bool sent, int32_t length) {
  if (!active_) return;
  if (length > 0) wireBytes_ += static_cast<uint64_t>(length);
  if (!sent) return;
  ++framesSent_;
  // The first request says nothing yet about how long the transfer is.
  if (!enabled_ || framesSent_ < 2 || client_ == nullptr) return;
  int32_t percent = 0;
  if (Lx36ProgressRead(client_, &percent) == 0) Draw(percent);
}

void ProgressBar::End() {
  if (!active_) return;
  active_ = false;
  if (!drawn_) return;
  int32_t percent = 0;
  if (Lx36ProgressRead(client_, &percent) == 0) Draw(percent);
  std::fprintf(stderr, "\n");
}

void ProgressBar::Draw(int32_t percent) {
  // Progress may pass 100 when an operation keeps counting against an earlier plan.
  if (percent < 0) percent = 0;
  if (percent > 100) percent = 100;
  constexpr int kWidth = 30;
  int filled = percent * kWidth / 100;
  std::string bar(static_cast<size_t>(filled), '#');
  bar.append(static_cast<size_t>(kWidth - filled), '.');
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  const double bytes =
      totalBytes_ > 0 ? static_cast<double>(totalBytes_) * percent / 100 : static_cast<double>(wireBytes_);
  const std::string done = totalBytes_ > 0
                               ? ByteCount(bytes) + " / " + ByteCount(static_cast<double>(totalBytes_))
                               : ByteCount(bytes);
  const std::string rate = seconds > 0 ? ByteCount(bytes / seconds) + "/s" : "-";
  char left[32] = "-";
  if (percent >= 100) {
    std::snprintf(left, sizeof left, "%.1f s", seconds);
  } else if (percent > 0) {
    std::snprintf(left, sizeof left, "%.1f s left", seconds * (100 - percent) / percent);
  }
  // The trailing blanks wipe what a longer earlier line left behind.
  std::fprintf(stderr, "\r%s [%s] %3d%%  %s  %s  %s   ", label_.c_str(), bar.c_str(),
               static_cast<int>(percent), done.c_str(), rate.c_str(), left);
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace lx36host
