// Where drive keywords come from, for every host built on lx36ctl's options (lx36ctl itself and
// lx36web): a file (--keyword-file PATH) that other users cannot read, or the environment
// (LX36_KEYWORDS). Never from an argument: the process list shows those.
//
// The file and the variable hold "DRIVE=DIGITS" entries, separated by commas or line ends (a
// file may have '#' comments and blank lines); later entries win. No message ever repeats a
// keyword.
#ifndef LX36HOST_KEYWORD_SOURCES_H
#define LX36HOST_KEYWORD_SOURCES_H

#include <cstdint>
#include <map>
#include <string>

#include "lx36client/lx36client.h"
#include "lx36host/cli_options.h"

namespace lx36host {

using DriveKeywords = std::map<int32_t, std::string>;  // drive to digits

// text without the blanks, tabs and carriage returns at either end.
std::string Trimmed(const std::string& text);

// Parses entries into *keywords. False with a message that names the entry's position, never
// its digits.
bool ParseDriveKeywords(const std::string& text, DriveKeywords* keywords, std::string* error);

// The keywords of --keyword-file, then of LX36_KEYWORDS, into *keywords. On POSIX a keyword
// file that its group or others may read is refused, naming the file and its mode, unless
// --keyword-file-unsafe. False with a message in *error.
bool GatherDriveKeywords(const GlobalOptions& options, DriveKeywords* keywords, std::string* error);

// Sets each keyword on the client's unit. 0, or the first failure's result code with its drive
// in *drive.
uint32_t SetDriveKeywords(Lx36Client* client, const DriveKeywords& keywords, int32_t* drive);

// Whether these options may bring keywords into the process (a file, the variable, the
// terminal): the session then keeps the process out of core dumps.
bool KeywordsMayLoad(const GlobalOptions& options);

}  // namespace lx36host

#endif
