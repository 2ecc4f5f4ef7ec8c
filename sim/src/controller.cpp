#include "lx36sim/controller.h"

#include "commands.h"
#include "field_codec.h"
#include "frame.h"

namespace lx36sim {

Controller::Controller(Coding coding) : coding_(coding) {}

void Controller::ClearLog() {
  std::lock_guard<std::mutex> lock(mutex_);
  log_.clear();
}

void Controller::SetLogLimit(size_t most) {
  std::lock_guard<std::mutex> lock(mutex_);
  logLimit_ = most;
}

std::vector<RequestRecord> Controller::LogSnapshot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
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
  if (observer_) observer_(record);
  if (logLimit_ > 0 && log_.size() >= logLimit_) {
    log_.erase(log_.begin(), log_.begin() + static_cast<long>(log_.size() - logLimit_ + 1));
  }
  log_.push_back(std::move(record));
  std::vector<uint8_t> response = BuildResponse(coding_, header, endCode, out.data());
  if (faults_.TakeDrop()) return {};
  size_t keep = 0;
  if (faults_.TakeTruncate(&keep) && keep < response.size()) response.resize(keep);
  return response;
}

}  // namespace lx36sim
