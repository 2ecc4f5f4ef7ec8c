// Drive keywords for the file subcommands, taken only from where other users of the machine
// cannot read them: a file (--keyword-file PATH), the environment (LX36_KEYWORDS), or the
// terminal without echo (--keyword-ask). Never from an argument: the process list shows those.
//
// The file and the variable hold "DRIVE=DIGITS" entries, separated by commas or line ends (a
// file may have '#' comments and blank lines); later entries win. A keyword is never printed,
// never put into JSON and never named in a message; the wire trace masks it too.
#ifndef LX36CTL_DRIVE_KEYWORDS_H
#define LX36CTL_DRIVE_KEYWORDS_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "command.h"

namespace lx36ctl {

// Parses entries into *keywords (drive to digits). False with a message that names the entry's
// position, never its digits.
bool ParseDriveKeywords(const std::string& text, std::map<int32_t, std::string>* keywords,
                        std::string* error);

// Gathers the keywords (file, then environment, then the terminal for each of drives not yet
// given, when --keyword-ask) and sets each with KeywordSetting. Returns kExitOk, or the exit
// code after reporting the problem.
int ApplyDriveKeywords(CommandContext& context, Session& session, const std::vector<int32_t>& drives);

}  // namespace lx36ctl

#endif
