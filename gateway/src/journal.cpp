/*
 * Keeps waiting messages as lines in a log file and their start offsets in memory, so that the
 * front of offsets_ is the position a restart resumes from. Append writes at the end, Peek reads
 * from the front without consuming, and Remove moves the front on once the batch is acknowledged.
 * Disk work is spread out: Append leaves its data in the stream's buffer, Sync makes it durable,
 * and Compact rewrites the log when the consumed part has grown large. The public methods take
 * mutex_, and Open must succeed before the others are of use.
 */
#include "journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace lx36gate {
namespace {

// Above this much acknowledged data at the front the log is rewritten without it.
constexpr long kCompactBytes = 4 << 20;

// The order matters: fdatasync knows nothing of bytes still in the stream's buffer, so they go to
// the kernel first.
void SyncFile(std::FILE* f) {
  std::fflush(f);
  fdatasync(fileno(f));
}

bool ReadLine(std::FILE* f, std::string* line) {
  line->clear();
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
    if (c == '\n') return true;
    line->push_back(static_cast<char>(c));
  }
  return false;  // a line cut by a crash is not a message
}

}  // namespace

Journal::~Journal() {
  if (log_ != nullptr) {
    SyncFile(log_);
    std::fclose(log_);
  }
}

bool Journal::Open(const std::string& folder, long most, std::string* error) {
  const std::lock_guard<std::mutex> lock(mutex_);
  folder_ = folder;
  most_ = most;
  long head = 0;
  {
    // With no head file, as on a first run, reading starts at offset 0 with nothing counted as
    // dropped.
    std::ifstream in(folder + "/journal.head");
    if (in && !(in >> head >> dropped_)) {
      *error = folder + "/journal.head: not \"OFFSET DROPPED\"";
      return false;
    }
  }
  const std::string path = folder + "/journal.log";
  // Append mode creates a missing log and puts writes at its end, wherever the last read left the
  // position.
  log_ = std::fopen(path.c_str(), "a+b");
  if (log_ == nullptr) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  std::fseek(log_, 0, SEEK_END);
  end_ = std::ftell(log_);
  if (head < 0 || head > end_) {
    *error = folder + "/journal.head: offset " + std::to_string(head) + " lies past the end of " + path;
    return false;
  }
  std::fseek(log_, head, SEEK_SET);
  std::string line;
  long at = head;
  long good = head;
  // Rebuilds the offsets from the head on. With head 120, lines of 40 and 50 bytes and then 7 torn
  // bytes, offsets_ becomes 120 and 160, good ends at 210, and end_ is 217, so the log is cut to
  // 210.
  while (ReadLine(log_, &line)) {
    offsets_.push_back(at);
    at = std::ftell(log_);
    good = at;
  }
  if (good != end_) {  // a torn last line: cut it so that the next message starts clean
    if (ftruncate(fileno(log_), good) != 0) {
      *error = "cannot cut the torn end of " + path;
      return false;
    }
    end_ = good;
  }
  while (static_cast<long>(offsets_.size()) > most_) DropOldest();
  return true;
}

void Journal::Append(const Message& message) {
  // dump escapes line breaks inside a payload, so one message stays one line, which ReadLine
  // relies on.
  const std::string line =
      nlohmann::json::array({message.topic, message.payload, message.retained}).dump() + "\n";
  const std::lock_guard<std::mutex> lock(mutex_);
  if (log_ == nullptr) return;
  std::fseek(log_, 0, SEEK_END);
  std::fwrite(line.data(), 1, line.size(), log_);
  // The old end is where this line starts: with end_ 120 and a line of 40 bytes, the offset is 120
  // and end_ becomes 160.
  offsets_.push_back(end_);
  end_ += static_cast<long>(line.size());
  if (static_cast<long>(offsets_.size()) > most_) DropOldest();
  dirty_ = true;
}

// Expects mutex_ held, as do Compact and WriteHead: it is not recursive. The dropped line's bytes
// stay in the log; just the front moves.
void Journal::DropOldest() {
  offsets_.pop_front();
  ++dropped_;
  ++droppedSinceRemove_;
  headDirty_ = true;
}

void Journal::Sync() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (log_ == nullptr) return;
  if (dirty_) SyncFile(log_);
  dirty_ = false;
  Compact();
  if (headDirty_) WriteHead();
}

void Journal::Compact() {
  // With nothing waiting there is no front to copy from. Otherwise, a front at 5,000,000 in a log
  // of 5,200,000 bytes exceeds the 4,194,304 limit: 200,000 bytes are copied and the offsets fall
  // by 5,000,000.
  if (offsets_.empty() || offsets_.front() <= kCompactBytes) return;
  const long front = offsets_.front();
  const std::string path = folder_ + "/journal.log";
  const std::string fresh = path + ".new";
  std::FILE* out = std::fopen(fresh.c_str(), "wb");
  if (out == nullptr) return;
  std::fflush(log_);
  std::fseek(log_, front, SEEK_SET);
  char buffer[65536];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, log_)) > 0;) std::fwrite(buffer, 1, n, out);
  SyncFile(out);
  std::fclose(out);
  // The head names an offset in the new log from the rename on; written at once after it.
  if (std::rename(fresh.c_str(), path.c_str()) != 0) return;
  // The old stream still refers to the replaced file, so the log is opened again by its name.
  std::fclose(log_);
  log_ = std::fopen(path.c_str(), "a+b");
  for (long& o : offsets_) o -= front;
  end_ -= front;
  WriteHead();
}

// Gives one entry per line, readable or not, so that the caller can pass the batch's size to
// Remove. Drops are counted afresh from here.
std::vector<Message> Journal::Peek(size_t count) {
  const std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Message> out;
  droppedSinceRemove_ = 0;
  if (log_ == nullptr || offsets_.empty()) return out;
  std::fflush(log_);
  std::fseek(log_, offsets_.front(), SEEK_SET);
  std::string line;
  for (size_t i = 0; i < count && i < offsets_.size() && ReadLine(log_, &line); ++i) {
    const nlohmann::json m = nlohmann::json::parse(line, nullptr, false);
    if (m.is_array() && m.size() == 3 && m[0].is_string() && m[1].is_string() && m[2].is_boolean()) {
      out.push_back({m[0].get<std::string>(), m[1].get<std::string>(), m[2].get<bool>()});
    } else {
      out.push_back({});  // unreadable: an empty topic, which the caller skips
    }
  }
  return out;
}

void Journal::Remove(size_t count) {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto gone = static_cast<size_t>(droppedSinceRemove_);
  // If Peek gave 500 and 20 were dropped since, 480 remain to be removed; without this, 20
  // messages not yet sent would go too.
  count = count > gone ? count - gone : 0;
  droppedSinceRemove_ = 0;
  for (size_t i = 0; i < count && !offsets_.empty(); ++i) offsets_.pop_front();
  if (offsets_.empty()) {
    // Everything acknowledged: start the log over.
    if (ftruncate(fileno(log_), 0) == 0) end_ = 0;
  } else {
    Compact();
  }
  WriteHead();
}

void Journal::WriteHead() {
  // With nothing waiting the head is the log's end, so a restart finds no message to replay.
  const long head = offsets_.empty() ? end_ : offsets_.front();
  const std::string path = folder_ + "/journal.head";
  const std::string temporary = path + ".new";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr) return;
  std::fprintf(f, "%ld %ld\n", head, dropped_);
  SyncFile(f);
  std::fclose(f);
  std::rename(temporary.c_str(), path.c_str());
  headDirty_ = false;
}

size_t Journal::depth() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return offsets_.size();
}

long Journal::dropped() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return dropped_;
}

// The zero goes to disk at once, so that a restart does not report the same drops again.
long Journal::TakeDropped() {
  const std::lock_guard<std::mutex> lock(mutex_);
  const long d = dropped_;
  dropped_ = 0;
  WriteHead();
  return d;
}

}  // namespace lx36gate
