// The forms the file subcommands share: a drive (0 to 4), a controller file as DRIVE:NAME, the
// controller's directory fields as text, and local files read whole or replaced whole.
#ifndef LX36CTL_FILE_ARGUMENTS_H
#define LX36CTL_FILE_ARGUMENTS_H

#include <cstdint>
#include <string>
#include <vector>

#include "command.h"

namespace lx36ctl {

// What ConfirmChange says of a subcommand that changes or deletes controller files.
constexpr char kChangesFiles[] = "changes or deletes files on the controller";

// A drive number, decimal 0 to 4 (the driver refuses other drives; lx36ctl never sends them).
bool ParseDrive(const std::string& text, int32_t* drive);

// "DRIVE:NAME", e.g. "0:MAIN.TPG": a drive and a name as the driver takes it (1 to 8 characters
// before the first '.', at most 3 after it, no ':').
bool ParseDriveFile(const std::string& text, int32_t* drive, std::string* name);
// Why args[at] is not DRIVE:NAME, as ": 'TEXT' ..." naming the rule it breaks, for the end of a
// usage message; empty when it is one (or when there is no args[at]).
std::string DriveFileProblem(const std::vector<std::string>& args, size_t at);

// The 12-byte name field of a directory entry as "NAME.EXT" (no '.' when the extension is
// blank); bytes that are not printable show as '?'.
std::string NameFieldText(const char* field);

// The file date and time words as "YYYY-MM-DD" and "HH:MM:SS".
std::string FileDateText(uint16_t dateWord);
std::string FileTimeText(uint16_t timeWord);

// The session for an operation on drive: connected, with the drive keywords given to lx36ctl
// set (drive_keywords.h). Null after reporting why, with the exit code in *failure.
Session* ConnectForDrive(CommandContext& context, int32_t drive, int* failure);

// The whole local file; false with a reason in *error.
bool ReadLocalFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
// Writes bytes to a temporary file beside path and renames it over path once it is complete, so
// that a failed transfer never leaves a half-written file behind.
bool ReplaceLocalFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace lx36ctl

#endif
