#include "connection_threads.h"

#include <thread>
#include <utility>

namespace lx36web {

void ConnectionThreads::enqueue(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (running_ >= maxThreads_) {
    waiting_.push_back(std::move(fn));
    return;
  }
  ++running_;
  std::thread([this, job = std::move(fn)]() mutable { Work(std::move(job)); }).detach();
}

void ConnectionThreads::Work(std::function<void()> fn) {
  for (;;) {
    fn();
    std::lock_guard<std::mutex> lock(mutex_);
    if (waiting_.empty()) {
      // Notified under the lock: once it is released this thread touches nothing of the queue,
      // which shutdown's caller may then delete.
      --running_;
      ended_.notify_all();
      return;
    }
    fn = std::move(waiting_.front());
    waiting_.pop_front();
  }
}

void ConnectionThreads::shutdown() {
  std::unique_lock<std::mutex> lock(mutex_);
  ended_.wait(lock, [this] { return running_ == 0; });
}

}  // namespace lx36web
