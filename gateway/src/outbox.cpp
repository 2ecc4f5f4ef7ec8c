#include "outbox.h"

namespace lx36gate {
namespace {

constexpr size_t kReplayBatch = 500;
constexpr auto kSyncEvery = std::chrono::milliseconds(100);
constexpr auto kAckWait = std::chrono::seconds(10);

}  // namespace

Outbox::Outbox(Broker* broker, Journal* journal, Metrics* metrics)
    : broker_(broker), journal_(journal), metrics_(metrics) {}

Outbox::~Outbox() { Stop(); }

void Outbox::Start(std::function<void(long)> onDrained) {
  onDrained_ = std::move(onDrained);
  thread_ = std::thread([this] { Run(); });
}

void Outbox::Stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  journal_->Sync();
}

void Outbox::Send(const Message& m, Clock::time_point readAt) {
  std::unique_lock<std::mutex> lock(mutex_);
  int mid = 0;
  if (direct_ && broker_->Publish(m, &mid)) {
    sent_[mid] = readAt;
    return;
  }
  direct_ = false;
  journal_->Append(m);
}

void Outbox::SendNow(const Message& m, const std::string& correlation) {
  const std::lock_guard<std::mutex> lock(mutex_);
  int mid = 0;
  if (connected_) broker_->Publish(m, &mid, correlation);
}

void Outbox::Connected() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    connected_ = true;
  }
  wake_.notify_all();
}

void Outbox::Disconnected() {
  const std::lock_guard<std::mutex> lock(mutex_);
  connected_ = false;
  direct_ = false;
  wake_.notify_all();
}

void Outbox::Acknowledged(int mid) {
  const std::lock_guard<std::mutex> lock(mutex_);
  ++metrics_->published;
  auto it = sent_.find(mid);
  if (it != sent_.end()) {
    metrics_->ObserveLatency(std::chrono::duration<double>(Clock::now() - it->second).count());
    sent_.erase(it);
  }
  if (replaying_.erase(mid) > 0 && replaying_.empty()) wake_.notify_all();
}

void Outbox::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  bool held = journal_->depth() > 0;  // a run before left messages: replay them first
  auto synced = Clock::now();
  while (!stop_) {
    if (Clock::now() - synced >= kSyncEvery) {
      lock.unlock();
      journal_->Sync();
      lock.lock();
      synced = Clock::now();
    }
    if (connected_ && !direct_) {
      // Batch after batch while the broker takes them; new messages join the journal's end
      // meanwhile, so the check for empty and the switch to sending straight are one step.
      if (journal_->depth() > 0) {
        held = true;
        Replay(&lock);
        continue;
      }
      direct_ = true;
      if (held) {
        held = false;
        const long dropped = journal_->TakeDropped();
        lock.unlock();
        if (onDrained_) onDrained_(dropped);
        lock.lock();
      }
    }
    wake_.wait_for(lock, kSyncEvery);
  }
}

// One batch from the oldest on: published, then removed once every one is acknowledged; a
// loss of the broker meanwhile leaves them to be published again.
void Outbox::Replay(std::unique_lock<std::mutex>* lock) {
  std::vector<Message> batch = journal_->Peek(kReplayBatch);
  replaying_.clear();
  for (const Message& m : batch) {
    int mid = 0;
    if (m.topic.empty()) continue;     // unreadable in the journal: skipped
    if (!broker_->Publish(m, &mid)) {  // the connection went meanwhile: a short wait, not a spin
      wake_.wait_for(*lock, kSyncEvery);
      return;
    }
    replaying_.insert(mid);
  }
  const bool acknowledged = wake_.wait_for(*lock, kAckWait, [&] {
    return stop_ || !connected_ || replaying_.empty();
  }) && replaying_.empty();
  if (acknowledged) journal_->Remove(batch.size());
}

}  // namespace lx36gate
