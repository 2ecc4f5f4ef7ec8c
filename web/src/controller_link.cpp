#include "controller_link.h"

#include "exit_codes.h"
#include "result_text.h"

namespace lx36web {

bool ControllerLink::Start(std::string* message) {
  std::lock_guard<std::mutex> lock(mutex_);
  return session_.Start(message) == lx36ctl::kExitOk;
}

nlohmann::json ControllerLink::Describe(uint32_t code) const {
  lx36ctl::ResultText text = lx36ctl::DescribeResult(code);
  return {{"code", code},
          {"hex", lx36ctl::Hex32(code)},
          {"name", text.name},
          {"meaning", text.meaning},
          {"source", text.source}};
}

}  // namespace lx36web
