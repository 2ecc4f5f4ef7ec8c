/*
 * Turns one request frame into one response: the header is decoded, an armed fault or the
 * command's handler settles the end code, the outcome is logged, and response faults are applied
 * last. Answer holds one mutex throughout, so requests from several connections run one at a time
 * against the shared model.
 */
#include "lx36sim/controller.h"

#include <algorithm>

#include "commands.h"
#include "field_codec.h"
#include "frame.h"

namespace lx36sim {

Controller::Controller(Coding coding) : coding_(coding) {}

void Controller::ClearLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  log_.clear();
  logHead_ = 0;
}

void Controller::SetLogLimit(size_t most) {
  std::lock_guard<std::mutex> lock(mutex_);
  PutLogInOrder();
  if (most > 0 && log_.size() > most) log_.erase(log_.begin(), log_.end() - static_cast<long>(most));
  logLimit_ = most;
}

const std::vector<RequestRecord>& Controller::log() const {
  PutLogInOrder();
  return log_;
}

std::vector<RequestRecord> Controller::LogSnapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  PutLogInOrder();
  return log_;
}

// A full log is a ring whose oldest record sits at logHead_. With a limit of 3, a fourth record
// leaves 4, 2, 3 and a head of 1; rotating by 1 gives 2, 3, 4.
void Controller::PutLogInOrder() const {
  if (logHead_ == 0) return;
  std::rotate(log_.begin(), log_.begin() + static_cast<long>(logHead_), log_.end());
  logHead_ = 0;
}

void Controller::Record(RequestRecord record) {
  if (logLimit_ == 0 || log_.size() < logLimit_) {
    PutLogInOrder();
    log_.push_back(std::move(record));
    return;
  }
  log_[logHead_] = std::move(record);
  logHead_ = (logHead_ + 1) % log_.size();
}

std::vector<uint8_t> Controller::Answer(const uint8_t* request, size_t length) {
  std::lock_guard<std::mutex> lock(mutex_);
  RequestRecord record;
  if (request == nullptr) length = 0;
  if (length > 0) record.raw.assign(request, request + length);
  RequestHeader header;
  FieldWriter out(coding_);
  uint16_t endCode = length > kMaxRequestBytes ? static_cast<uint16_t>(kEndCountInvalid)
                                               : DecodeRequestHeader(coding_, request, length, &header);
  if (endCode == 0) {
    record.headerValid = true;
    record.command = header.command;
    record.subcommand = header.subcommand;
    endCode = faults_.TakeRequestEndCode(header.command, header.subcommand);
  }
  if (endCode == 0) {
    CommandHandler handler = FindCommand(header.command);
    if (handler == nullptr) {
      endCode = kEndCommandUnknown;
    } else {
      size_t start = LayoutOf(coding_).header;
      FieldReader in(coding_, request + start, length - start);
      CommandContext context{model_, faults_, monitor_, header.subcommand, in, out, record};
      endCode = handler(context);
    }
  }
  record.endCode = endCode;
  // Runs with the mutex held, so an observer must not call Answer or LogSnapshot on this
  // controller.
  if (observer_) observer_(record);
  Record(std::move(record));
  std::vector<uint8_t> response = BuildResponse(coding_, header, endCode, out.data());
  // Whatever the handler changed stays changed, and the request is already logged. A drop returns
  // before TakeTruncate, so an armed truncation waits for a later response.
  if (faults_.TakeDrop()) return {};
  size_t keep = 0;
  if (faults_.TakeTruncate(&keep) && keep < response.size()) response.resize(keep);
  return response;
}

}  // namespace lx36sim
