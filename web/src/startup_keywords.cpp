#include "startup_keywords.h"

#include "result_text.h"

namespace lx36web {

bool SetStartupKeywords(ControllerLink& link, const lx36ctl::DriveKeywords& keywords, std::string* error) {
  int32_t drive = 0;
  const uint32_t rc = link.Use([&](lx36ctl::Session& session) {
    return lx36ctl::SetDriveKeywords(session.api(), session.unit(), keywords, &drive);
  });
  if (rc == 0) return true;
  *error = "KeywordSetting for drive " + std::to_string(drive) + " failed: " + lx36ctl::ResultSentence(rc);
  return false;
}

}  // namespace lx36web
