// The drives: listing, download and upload of whole files, and the drive keywords a protected
// drive needs. A keyword goes to the driver and nowhere else: never into a reply, a message or
// the log (the log has paths only, and keywords travel in bodies).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "api_reply.h"
#include "api_routes.h"
#include "lx36ether/lx36ether.h"
#include "lx36host/json_writer.h"
#include "web_server.h"

namespace lx36web {
namespace {

using lx36host::Session;

constexpr int64_t kMaxDrive = 4;
// The most a download or upload moves.
constexpr int32_t kMaxFileBytes = static_cast<int32_t>(kMaxUploadBytes);
constexpr size_t kNamePart = 8, kExtensionPart = 3;

// 1 to 8 name characters, then optionally '.' and 1 to 3 more; letters, digits and the few
// marks a controller file name may hold. False after replying 400.
bool TakeFileName(const httplib::Request& req, httplib::Response& res, std::string* name) {
  *name = req.get_param_value("name");
  size_t dot = name->find('.');
  std::string base = name->substr(0, dot);
  std::string extension = dot == std::string::npos ? "" : name->substr(dot + 1);
  bool fits = !base.empty() && base.size() <= kNamePart && extension.size() <= kExtensionPart &&
              (dot == std::string::npos || !extension.empty());
  for (char c : base + extension) {
    fits = fits && (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-' || c == '$');
  }
  if (!fits) {
    ReplyError(res, 400,
               "'name' must be a file name of 1 to 8 letters or digits with an extension of up to 3");
    return false;
  }
  std::transform(name->begin(), name->end(), name->begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return true;
}

bool TakeDrive(const httplib::Request& req, httplib::Response& res, int64_t* drive) {
  if (!req.has_param("drive")) {
    ReplyError(res, 400, "'drive' is missing");
    return false;
  }
  return QueryInteger(req, "drive", 0, kMaxDrive, 0, res, drive);
}

std::string Trimmed(const char* field, size_t size) {
  std::string text(field, size);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

// The FAT-style words of a directory entry.
std::string EntryTime(uint16_t timeWord, uint16_t dateWord) {
  char text[32];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d", FileDateYear(dateWord),
                FileDateMonth(dateWord), FileDateDay(dateWord), FileTimeHour(timeWord),
                FileTimeMinute(timeWord), FileTimeSecond(timeWord));
  return text;
}

Json EntryJson(const FileEntryLong& entry) {
  // The record is packed: its fields are copied out before anything binds a reference to them.
  const uint16_t number = entry.fileNumber;
  const uint16_t timeWord = entry.timeWord;
  const uint16_t dateWord = entry.dateWord;
  const uint32_t size = entry.size;
  std::string base = Trimmed(entry.nameField, kNamePart);
  std::string extension = Trimmed(entry.nameField + kNamePart, kExtensionPart);
  char attribute[8];
  std::snprintf(attribute, sizeof(attribute), "0x%02X", static_cast<unsigned char>(entry.nameField[11]));
  return {{"number", number},
          {"name", lx36host::SingleByteText(extension.empty() ? base : base + "." + extension)},
          {"attribute", attribute},
          {"size", size},
          {"time", EntryTime(timeWord, dateWord)},
          {"header", lx36host::SingleByteText(Trimmed(entry.headerText, sizeof(entry.headerText)))}};
}

void List(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  int64_t drive = 0;
  if (!TakeDrive(req, res, &drive)) return;
  context.link.Use([&](Session& session) {
    int32_t count = 0;
    uint32_t rc = Lx36FileList(session.client(), static_cast<int32_t>(drive), nullptr, 0, &count);
    if (rc != 0) return ReplyResult(res, "FileList", rc);
    // A file number is 1 to 256, so no drive lists more.
    std::vector<FileEntryLong> entries(static_cast<size_t>(std::clamp(count, 0, 256)));
    count = static_cast<int32_t>(entries.size());
    if (count > 0) {
      rc = Lx36FileList(session.client(), static_cast<int32_t>(drive), entries.data(), count, &count);
      if (rc != 0) return ReplyResult(res, "FileList", rc);
    }
    Json files = Json::array();
    for (int32_t i = 0; i < std::clamp(count, 0, static_cast<int32_t>(entries.size())); ++i) {
      files.push_back(EntryJson(entries[static_cast<size_t>(i)]));
    }
    ReplyOk(res, {{"drive", drive}, {"files", std::move(files)}});
  });
}

void Download(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  int64_t drive = 0;
  std::string name;
  if (!TakeDrive(req, res, &drive) || !TakeFileName(req, res, &name)) return;
  context.link.Use([&](Session& session) {
    // The client's bounded read: never more than the length first found reaches the room.
    int32_t size = 0;
    uint32_t rc =
        Lx36FileRead(session.client(), static_cast<int32_t>(drive), name.c_str(), nullptr, 0, &size);
    if (rc != 0) return ReplyResult(res, "FileRead", rc);
    if (size < 0 || size > kMaxFileBytes) {
      return ReplyError(res, 502,
                        name + " holds " + std::to_string(size) + " bytes, more than lx36web moves (" +
                            std::to_string(kMaxFileBytes) + ")");
    }
    const int32_t first = size;
    std::string content(static_cast<size_t>(first), '\0');
    rc = Lx36FileRead(session.client(), static_cast<int32_t>(drive), name.c_str(), content.data(), first,
                      &size);
    if (rc == ClientRoomTooSmall || rc == ClientFileChanged) {
      return ReplyError(res, 409,
                        name + " changed from " + std::to_string(first) + " to " + std::to_string(size) +
                            " bytes while it was read: download it again");
    }
    if (rc != 0) return ReplyResult(res, "FileRead", rc);
    // The name passed the check above: letters, digits, '.', '_', '-' and '$' only.
    res.set_header("Content-Disposition", "attachment; filename=\"" + name + "\"");
    res.set_content(content, "application/octet-stream");
  });
}

void Upload(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  int64_t drive = 0;
  std::string name;
  if (!TakeDrive(req, res, &drive) || !TakeFileName(req, res, &name)) return;
  if (req.body.size() > static_cast<size_t>(kMaxFileBytes)) {
    return ReplyError(res, 413, "a file of more than " + std::to_string(kMaxFileBytes) + " bytes");
  }
  if (req.body.empty()) return ReplyError(res, 400, "the upload is empty: a file holds 1 byte or more");
  // mode=safe (the default): a temporary file, renamed once whole (Lx36FileWriteSafe), so a cut
  // upload leaves the old file whole or the new one whole; mode=in-place writes over it.
  const std::string mode = req.has_param("mode") ? req.get_param_value("mode") : "safe";
  if (mode != "safe" && mode != "in-place") return ReplyError(res, 400, "'mode' must be safe or in-place");
  context.link.Use([&](Session& session) {
    const auto size = static_cast<int32_t>(req.body.size());
    if (mode == "in-place") {
      const uint32_t rc =
          Lx36FileWrite(session.client(), static_cast<int32_t>(drive), name.c_str(), req.body.data(), size);
      if (rc != 0) return ReplyResult(res, "FileWrite", rc);
    } else {
      char temporary[16] = {};
      const uint32_t rc = Lx36FileWriteSafe(session.client(), static_cast<int32_t>(drive), name.c_str(),
                                            req.body.data(), size, temporary);
      if (rc != 0 && temporary[0] != '\0') {
        return ReplyError(res, 502,
                          "the upload failed (" + std::string(Lx36ErrorText(rc)) +
                              "); the new contents remain whole in " + temporary);
      }
      if (rc != 0) return ReplyResult(res, "Lx36FileWriteSafe", rc);
    }
    ReplyOk(res, {{"drive", drive}, {"name", name}, {"size", req.body.size()}});
  });
}

// {"drive": 0, "keyword": "123456"} sets the keyword the unit sends with the drive's file
// requests; without "keyword" the drive has none again.
void Keyword(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  Json body;
  int64_t drive = 0;
  if (!ParseBody(req, res, &body) || !TakeInteger(body, "drive", 0, kMaxDrive, res, &drive)) return;
  std::string keyword;
  bool set = body.contains("keyword");
  if (set && !TakeString(body, "keyword", res, &keyword)) return;
  context.link.Use([&](Session& session) {
    const auto driveNumber = static_cast<int32_t>(drive);
    uint32_t rc = set ? Lx36KeywordSet(session.client(), driveNumber, keyword.c_str())
                      : Lx36KeywordClear(session.client(), driveNumber);
    if (rc != 0) return ReplyResult(res, "KeywordSetting", rc);
    ReplyOk(res, {{"drive", drive}, {"keywordSet", set}});
  });
  std::fill(keyword.begin(), keyword.end(), '\0');
}

}  // namespace

void AddFileRoutes(httplib::Server& server, ApiContext& context, const std::string& base) {
  server.Get(base + "/files",
             [&context](const httplib::Request& req, httplib::Response& res) { List(context, req, res); });
  server.Get(base + "/files/download", [&context](const httplib::Request& req, httplib::Response& res) {
    Download(context, req, res);
  });
  server.Post(base + "/files/upload",
              [&context](const httplib::Request& req, httplib::Response& res) { Upload(context, req, res); });
  server.Post(base + "/files/keyword", [&context](const httplib::Request& req, httplib::Response& res) {
    Keyword(context, req, res);
  });
}

}  // namespace lx36web
