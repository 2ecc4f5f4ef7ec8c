#include "file_arguments.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "drive_keywords.h"
#include "host_names.h"
#include "lx36ether/lx36ether.h"

namespace lx36ctl {

bool ParseDrive(const std::string& text, int32_t* drive) {
  int64_t value = 0;
  // One character only, so "04" or "0x1" is refused before the range is checked.
  if (text.size() != 1 || !ParseInteger(text, 0, 4, &value)) return false;
  *drive = static_cast<int32_t>(value);
  return true;
}

namespace {

// The driver's rule for a name: the part before the first '.' is 1 to 8 characters, the
// extension after it at most 3.
constexpr size_t kMostNamePart = 8;
constexpr size_t kMostExtension = 3;

// What is wrong with text as DRIVE:NAME; empty when nothing is.
std::string DriveFileRuleBroken(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return "has no ':' between the drive and the name";
  int32_t drive = 0;
  if (!ParseDrive(text.substr(0, colon), &drive)) return "names no drive: the drive is 0 to 4";
  const std::string name = text.substr(colon + 1);
  if (name.find(':') != std::string::npos) return "has a name with ':'";
  const size_t dot = name.find('.');
  const size_t namePart = dot == std::string::npos ? name.size() : dot;
  const size_t extension = dot == std::string::npos ? 0 : name.size() - dot - 1;
  if (namePart < 1 || namePart > kMostNamePart || extension > kMostExtension) {
    return "breaks the name rule: 1 to 8 characters before the first '.', at most 3 after it";
  }
  return "";
}

}  // namespace

bool ParseDriveFile(const std::string& text, int32_t* drive, std::string* name) {
  if (!DriveFileRuleBroken(text).empty()) return false;
  const size_t colon = text.find(':');
  ParseDrive(text.substr(0, colon), drive);
  *name = text.substr(colon + 1);
  return true;
}

std::string DriveFileProblem(const std::vector<std::string>& args, size_t at) {
  if (at >= args.size()) return "";
  const std::string broken = DriveFileRuleBroken(args[at]);
  return broken.empty() ? "" : ": '" + args[at] + "' " + broken;
}

std::string NameFieldText(const char* field) {
  auto part = [&](size_t from, size_t count) {
    std::string text;
    for (size_t i = from; i < from + count; ++i) {
      const auto c = static_cast<unsigned char>(field[i]);
      text += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
    // For an all-blank part the search gives npos, and npos + 1 wraps to 0, so the whole text is
    // erased.
    return text.erase(text.find_last_not_of(' ') + 1);
  };
  const std::string name = part(0, 8);
  const std::string extension = part(8, 3);
  return extension.empty() ? name : name + "." + extension;
}

std::string FileDateText(uint16_t dateWord) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", FileDateYear(dateWord), FileDateMonth(dateWord),
                FileDateDay(dateWord));
  return text;
}

std::string FileTimeText(uint16_t timeWord) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", FileTimeHour(timeWord), FileTimeMinute(timeWord),
                FileTimeSecond(timeWord));
  return text;
}

Session* ConnectForDrive(CommandContext& context, int32_t drive, int* failure) {
  Session* session = context.Connect();
  if (session == nullptr) {
    *failure = context.setupExitCode();
    return nullptr;
  }
  *failure = ApplyDriveKeywords(context, *session, {drive});
  return *failure == kExitOk ? session : nullptr;
}

bool ReadLocalFile(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open '" + path + "'";
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    *error = "cannot read '" + path + "'";
    return false;
  }
  return true;
}

bool ReplaceLocalFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  const std::string temporary = path + ".lx36ctl-part";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out)
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out a write error, such as a full disk, while the old file is still in
    // place.
    if (!out || !out.flush()) {
      *error = "cannot write '" + temporary + "'";
      // Windows does not delete a file that is still open, so it is closed first.
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    *error = "cannot rename '" + temporary + "' to '" + path + "': " + ec.message();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace lx36ctl
