// The HTTP server's task queue: a thread for each connection, up to a limit, instead of a fixed
// pool whose threads long-lived event streams and slow clients could all hold.
#ifndef LX36WEB_CONNECTION_THREADS_H
#define LX36WEB_CONNECTION_THREADS_H

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace lx36web {

class ConnectionThreads : public httplib::TaskQueue {
 public:
  explicit ConnectionThreads(size_t maxThreads) : maxThreads_(maxThreads) {}

  // Runs fn on a new thread, or once a thread is free when maxThreads run already.
  void enqueue(std::function<void()> fn) override;
  // Waits until every queued and running connection has ended.
  void shutdown() override;

 private:
  void Work(std::function<void()> fn);

  const size_t maxThreads_;
  std::mutex mutex_;
  std::condition_variable ended_;
  std::deque<std::function<void()>> waiting_;
  size_t running_ = 0;
};

}  // namespace lx36web

#endif
