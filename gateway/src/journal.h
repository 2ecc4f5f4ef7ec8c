// The samples the broker has not taken yet, on disk: a bounded journal in the state folder,
// replayed in order and removed only once the broker has acknowledged them.
//
// journal.log holds one message a line: a JSON array [topic, payload, retained]. journal.head
// holds the offset of the first message not yet acknowledged and the count of messages dropped
// over the bound, as "OFFSET DROPPED". Appends are flushed and fsync'd in batches (Sync); the
// head is written through a temporary file and renamed, so that a crash leaves the old head or
// the new one, and at worst a message published again.
#ifndef LX36GATE_JOURNAL_H
#define LX36GATE_JOURNAL_H

#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace lx36gate {

struct Message {
  std::string topic;
  std::string payload;
  bool retained = false;
};

class Journal {
 public:
  Journal() = default;
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Opens (or creates) the journal in folder, holding at most most messages, and finds the
  // messages a run before left. False with the file and the reason in *error.
  bool Open(const std::string& folder, long most, std::string* error);
  // Adds a message at the end; over the bound the oldest is dropped and counted.
  void Append(const Message& message);
  // Flushes and fsyncs what was appended since the last call.
  void Sync();
  // Up to count messages from the oldest on, without removing them.
  std::vector<Message> Peek(size_t count);
  // Removes the count oldest messages (those Peek gave, once acknowledged). Messages dropped
  // meanwhile shorten it: what is gone is not removed twice.
  void Remove(size_t count);
  // Messages waiting, and messages dropped over the bound since the count was last taken.
  size_t depth() const;
  long dropped() const;
  long TakeDropped();

 private:
  void WriteHead();
  void DropOldest();
  void Compact();  // drops the acknowledged front of the log once it is large

  mutable std::mutex mutex_;
  std::string folder_;
  long most_ = 0;
  std::FILE* log_ = nullptr;
  std::deque<long> offsets_;  // where each waiting message starts
  long end_ = 0;              // the log's length
  long dropped_ = 0;
  long droppedSinceRemove_ = 0;  // drops since the last Peek, which shorten the next Remove
  bool dirty_ = false;           // appended since the last fsync
  bool headDirty_ = false;       // the head moved since it was last written
};

}  // namespace lx36gate

#endif
