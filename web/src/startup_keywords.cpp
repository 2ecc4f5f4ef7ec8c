/*
 * Hands the startup keywords to the driver in one use of the link and turns a failure into a
 * message.
 */
#include "startup_keywords.h"

#include "lx36host/result_text.h"

namespace lx36web {

bool SetStartupKeywords(ControllerLink& link, const lx36host::DriveKeywords& keywords, std::string* error) {
  // Receives the drive the message names.
  int32_t drive = 0;
  const uint32_t rc = link.Use([&](lx36host::Session& session) {
    return lx36host::SetDriveKeywords(session.client(), keywords, &drive);
  });
  if (rc == 0) return true;
  *error = "KeywordSetting for drive " + std::to_string(drive) + " failed: " + lx36host::ResultSentence(rc);
  return false;
}

}  // namespace lx36web
