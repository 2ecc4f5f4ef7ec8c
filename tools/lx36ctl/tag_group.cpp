/*
 * Builds a tag group from command line arguments and renders its values as JSON, readable text or
 * CSV. Load comes first, then the caller reads the group, and the value methods format what that
 * read left in it. Info supplies a tag's type and shape; numbers of all types travel as double and
 * get their final form in Number or NumberText. Value and CsvCells check a tag's status
 * themselves, while ValueText leaves that check to its caller.
 */
#include "tag_group.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "host_names.h"

namespace lx36ctl {
namespace {

// Tests by opening for reading, so a file the user cannot read is taken for a tag. A readable file
// named D100 in the working directory wins over the device D100.
bool IsFile(const std::string& path) { return std::ifstream(path).good(); }

Lx36TagInfo Info(Lx36Group* group, int32_t index) {
  Lx36TagInfo info{};
  Lx36GroupTagInfo(group, index, &info);
  return info;
}

// The cast makes an integer tag print as 5 and not 5.0. A double holds whole numbers exactly up to
// 2^53.
nlohmann::ordered_json Number(int32_t type, double value) {
  if (type == LX36_TAG_BIT) return value != 0;
  if (type == LX36_TAG_FLOAT32 || type == LX36_TAG_FLOAT64) {
    // JSON has no NaN or infinities: they are written as text.
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    return value;
  }
  return static_cast<int64_t>(value);
}

std::string NumberText(int32_t type, double value) {
  // The longest result is a double such as -1.7976931348623157e+308, 24 characters.
  char text[40];
  if (type == LX36_TAG_BIT) return value != 0 ? "1" : "0";
  if (type == LX36_TAG_FLOAT32) {
    // Nine significant digits for a float, and 17 for a double, are enough to read the same value
    // back. The price is that a float of 0.1 shows as 0.100000001.
    std::snprintf(text, sizeof(text), "%.9g", value);
  } else if (type == LX36_TAG_FLOAT64) {
    std::snprintf(text, sizeof(text), "%.17g", value);
  } else {
    std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(value));
  }
  return text;
}

// The values start at zero and stay so if the call fills nothing, since its result is not looked
// at.
std::vector<double> Numbers(Lx36Group* group, int32_t index, int32_t elements) {
  std::vector<double> values(static_cast<size_t>(elements));
  Lx36GroupGetNumbers(group, index, values.data(), elements, nullptr);
  return values;
}

std::string TextOf(Lx36Group* group, int32_t index, int32_t words) {
  // Two characters a word and a closing NUL: 4 words need 9 bytes. The text is then cut at its
  // first NUL, which drops the padding.
  std::string text(static_cast<size_t>(words) * 2 + 1, '\0');
  Lx36GroupGetText(group, index, text.data(), text.size());
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

}  // namespace

// Call once per object: it sets group_ anew. After a failure the destructor still frees a group
// that was created.
int TagGroup::Load(CommandContext& context, Session* session, const std::vector<std::string>& args) {
  if (args.empty())
    return context.UsageError("needs a tag file or at least one tag (D100:int32, M0, D200:float32[4])");
  uint32_t rc = Lx36GroupCreate(session->client(), 0, &group_);
  if (rc != 0) return context.OperationFailed("Lx36GroupCreate", rc);
  for (const std::string& arg : args) {
    rc = IsFile(arg) ? Lx36GroupAddFile(group_, arg.c_str()) : Lx36GroupAdd(group_, arg.c_str(), nullptr);
    // The group's own message says what is wrong with the argument, so it is fetched before
    // anything else touches the group.
    if (rc != 0) return context.UsageError(Lx36GroupMessage(group_));
  }
  if (size() == 0) return context.UsageError("the tag files hold no tag");
  return kExitOk;
}

std::string TagGroup::Text(int32_t index) const { return Info(group_, index).text; }

nlohmann::ordered_json TagGroup::Value(int32_t index) const {
  if (Lx36GroupStatus(group_, index) != 0) return nullptr;
  const Lx36TagInfo info = Info(group_, index);
  if (info.type == LX36_TAG_TEXT) return SingleByteText(TextOf(group_, index, info.words));
  std::vector<double> values = Numbers(group_, index, info.elements);
  // The array flag decides, not the count, so an array of one element stays an array in JSON.
  if (info.isArray == 0) return Number(info.type, values.front());
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (double value : values) array.push_back(Number(info.type, value));
  return array;
}

// Call for a tag whose status is 0. Text goes through the JSON writer, which adds the quotes and
// escapes inner ones; three numbers in an array give [1 2 3].
std::string TagGroup::ValueText(int32_t index) const {
  const Lx36TagInfo info = Info(group_, index);
  if (info.type == LX36_TAG_TEXT) return SingleByteText(TextOf(group_, index, info.words)).dump();
  std::string text;
  for (double value : Numbers(group_, index, info.elements)) {
    text += (text.empty() ? "" : " ") + NumberText(info.type, value);
  }
  return info.isArray != 0 ? "[" + text + "]" : text;
}

// Must walk tags and elements just as CsvCells does, or values land under the wrong header. An
// array of 4 gives the suffixes [0] to [3]. Quoting is left to CsvCell.
std::vector<std::string> TagGroup::CsvHeaders() const {
  std::vector<std::string> headers;
  for (int32_t i = 0; i < size(); ++i) {
    const Lx36TagInfo info = Info(group_, i);
    if (info.isArray == 0) {
      headers.emplace_back(info.text);
      continue;
    }
    for (int32_t k = 0; k < info.elements; ++k)
      headers.push_back(std::string(info.text) + "[" + std::to_string(k) + "]");
  }
  return headers;
}

std::vector<std::string> TagGroup::CsvCells() const {
  std::vector<std::string> cells;
  for (int32_t i = 0; i < size(); ++i) {
    const Lx36TagInfo info = Info(group_, i);
    const bool ok = Lx36GroupStatus(group_, i) == 0;
    if (info.type == LX36_TAG_TEXT) {
      cells.push_back(ok ? TextOf(group_, i, info.words) : "");
      continue;
    }
    std::vector<double> values = ok ? Numbers(group_, i, info.elements) : std::vector<double>();
    for (int32_t k = 0; k < info.elements; ++k) {
      // A failed array of 4 still adds 4 empty cells, which keeps the later columns in place.
      cells.push_back(ok ? NumberText(info.type, values[static_cast<size_t>(k)]) : "");
    }
  }
  return cells;
}

}  // namespace lx36ctl
