// Drive keywords for the file subcommands: those of keyword_sources.h and, with --keyword-ask,
// from the terminal without echo. A keyword is never printed, never put into JSON and never
// named in a message; the wire trace masks it too.
#ifndef LX36CTL_DRIVE_KEYWORDS_H
#define LX36CTL_DRIVE_KEYWORDS_H

#include <cstdint>
#include <string>
#include <vector>

#include "command.h"

namespace lx36ctl {

// Gathers the keywords (file, then environment, then the terminal for each of drives not yet
// given, when --keyword-ask) and sets each with KeywordSetting. Returns kExitOk, or the exit
// code after reporting the problem.
int ApplyDriveKeywords(CommandContext& context, Session& session, const std::vector<int32_t>& drives);

}  // namespace lx36ctl

#endif
