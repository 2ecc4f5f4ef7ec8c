// Every operation the driver performs has its page in docs/operations, and each page agrees
// with the operation list (slot and declaration, every argument named) and with the unit
// classes (the classes it names are exactly those that do not answer ErrUnsupported), and
// names only result codes that exist.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "fixtures/unit_harness.h"

namespace lx36test {
namespace {

// One entry of the operation list as the pages must show it; parameters leaves out the unit, which
// the pages need not explain.
struct Operation {
  int slot;
  std::string name;
  std::string declaration;
  std::vector<std::string> parameters;
};

// Takes a parameter list with its parentheses and returns the last word of each parameter: "const
// uint16_t* values" gives "values". It splits at every comma, so no parameter type may contain
// one.
std::vector<std::string> ParameterNames(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list.substr(1, list.size() - 2));
  std::string parameter;
  while (std::getline(in, parameter, ',')) {
    const size_t end = parameter.find_last_not_of(' ');
    // If a parameter has neither blank nor star, begin is npos; begin + 1 then wraps to 0 and end
    // - begin to end + 1, so the whole text is taken as the name.
    const size_t begin = parameter.find_last_of(" *", end);
    const std::string name = parameter.substr(begin + 1, end - begin);
    if (name != "unit") names.push_back(name);
  }
  return names;
}

std::vector<Operation> ExportedOperations() {
  std::vector<Operation> operations;
// Expands each list entry into a push_back, with the declaration joined from string literals. The
// macros are undefined afterwards because kProbes includes the same list with another meaning.
#define LX36_OP(slot, name, params, exportParams, args) \
  operations.push_back({slot, #name, "uint32_t " #name #exportParams, ParameterNames(#exportParams)});
// Hidden entries and destructors expand to nothing, so no page is asked of them.
#define LX36_OP_HIDDEN(slot, name, params, exportParams, args)
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args)
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR
  return operations;
}

// Arguments that every operation can take without harm: counts 0, names of an existing device,
// outputs pointing to zeroed room, so a class that performs the operation answers with
// something other than ErrUnsupported and one that does not touches nothing.
struct SafeArguments {
  // Zeroed room for outputs of any type that has no member of its own below, aligned to 8 bytes
  // for the widest fields.
  alignas(8) uint8_t room[65536] = {};
  CString names[8] = {CString("D0"), CString("D0"), CString("D0"), CString("D0"),
                      CString("D0"), CString("D0"), CString("D0"), CString("D0")};
  const char* texts[8] = {"D0", "D0", "D0", "D0", "D0", "D0", "D0", "D0"};
  DeviceBlock blocks[2] = {{CString("D0"), 1}, {CString("D0"), 1}};
  DeviceCheckRecord check{CString("D0"), 0, 0, 0, 0, 0};

  template <typename T>
  T For();
};

// Picks an argument by its exact parameter type. The named types must be tested before the general
// pointer case, or they would receive the zeroed room instead of valid names.
template <typename T>
T SafeArguments::For() {
  if constexpr (std::is_same_v<T, const CString*>) {
    return names;
  } else if constexpr (std::is_same_v<T, const char*>) {
    return "A";
  } else if constexpr (std::is_same_v<T, const char* const*>) {
    return texts;
  } else if constexpr (std::is_same_v<T, const DeviceBlock*>) {
    return blocks;
  } else if constexpr (std::is_same_v<T, DeviceCheckRecord*>) {
    return &check;
  } else if constexpr (std::is_pointer_v<T>) {
    return reinterpret_cast<T>(room);
  } else {
    // Counts, sizes and addresses passed as integers become 0.
    return T{};
  }
}

// Args is deduced from the signature of the entry after the unit, so every operation can be called
// without a hand-written argument list.
template <typename... Args>
uint32_t CallSafely(uint32_t(LX36_CALL* entry)(void*, Args...), void* unit) {
  // On the heap because of its 64 KB of room, and new for each call so that no output of one
  // operation becomes the input of the next.
  auto arguments = std::make_unique<SafeArguments>();
  return entry(unit, arguments->template For<Args>()...);
}

struct Probe {
  const char* name;
  uint32_t (*call)(void* unit);
};

// The lambdas capture nothing and so convert to plain function pointers, which lets entries with
// different signatures share one table.
const Probe kProbes[] = {
#define LX36_OP(slot, name, params, exportParams, args) \
  {#name, [](void* unit) { return CallSafely(&::name, unit); }},
#define LX36_OP_HIDDEN(slot, name, params, exportParams, args)
#define LX36_OP_DESTRUCTOR(slot, name, params, exportParams, args)
#include "lx36ether/operations.def"
#undef LX36_OP
#undef LX36_OP_HIDDEN
#undef LX36_OP_DESTRUCTOR
};

// The classes that perform each operation, told by calling it on a fresh open unit of every class.
std::map<std::string, std::set<std::string>> PerformedBy() {
  std::map<std::string, std::set<std::string>> performed;
  for (const UnitClass& cls : kUnitClasses) {
    for (const Probe& probe : kProbes) {
      // A new unit for every pair of class and operation keeps one call from changing the answer
      // of the next.
      Harness h(cls);
      // Any other result counts as performed, an error about the arguments included. An operation
      // that no class performs gets no key at all, which the page test relies on.
      if (h.Open() == 0 && probe.call(h.unit) != ErrUnsupported) performed[probe.name].insert(cls.name);
    }
  }
  return performed;
}

// The preprocessor spaces a stringized declaration in its own way, so both sides are compared
// without blanks. The cast is needed because isspace is undefined for negative values.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) out += c;
  }
  return out;
}

struct Page {
  bool found = false;
  std::string text;
  std::map<std::string, std::string> facts;  // the "| Slot | ... |" rows of the head table

  // A missing row reads as empty text, so the comparison in the test fails instead of throwing.
  std::string Fact(const std::string& key) const {
    const auto row = facts.find(key);
    return row != facts.end() ? row->second : "";
  }
};

// Reads the page and its two-column rows: "| Slot | 12 |" becomes the key "Slot" with the value
// "12". A page that cannot be opened comes back with found false.
Page ReadPage(const std::string& name) {
  Page page;
  std::ifstream in(std::string(LX36_DOCS_DIR) + "/operations/" + name + ".md");
  if (!in) return page;
  page.found = true;
  std::stringstream all;
  all << in.rdbuf();
  page.text = all.str();
  std::stringstream lines(page.text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("| ", 0) != 0) continue;
    const size_t bar = line.find(" | ", 2);
    if (bar == std::string::npos) continue;
    const std::string key = line.substr(2, bar - 2);
    std::string value = line.substr(bar + 3);
    if (value.size() >= 2 && value.compare(value.size() - 2, 2, " |") == 0) value.resize(value.size() - 2);
    // emplace keeps the first row of a key, so a later table on the page cannot replace a fact of
    // the head table.
    page.facts.emplace(key, value);
  }
  return page;
}

// Splits at commas and strips blanks and backquotes from each name; empty entries are dropped.
// "none yet" as the single entry means an empty set.
std::set<std::string> Listed(const std::string& text) {
  std::set<std::string> names;
  std::stringstream in(text);
  std::string name;
  while (std::getline(in, name, ',')) {
    const size_t begin = name.find_first_not_of(" `");
    const size_t end = name.find_last_not_of(" `");
    if (begin != std::string::npos) names.insert(name.substr(begin, end - begin + 1));
  }
  if (names.size() == 1 && *names.begin() == "none yet") names.clear();
  return names;
}

std::string Section(const std::string& text, const std::string& heading) {
  const size_t start = text.find("\n## " + heading);
  if (start == std::string::npos) return "";
  // The search starts behind the "\n## " of the heading itself. A "### " heading does not match
  // and stays inside the section.
  const size_t end = text.find("\n## ", start + 4);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::set<std::string> KnownResultNames() {
  std::set<std::string> names;
#define LX36_RESULT_NAME(name, value, meaning) names.insert(#name);
  LX36_RESULT_CODE_LIST(LX36_RESULT_NAME)
#undef LX36_RESULT_NAME
  return names;
}

TEST(OperationPages, AgreeWithTheOperationListAndTheClasses) {
  const std::map<std::string, std::set<std::string>> performed = PerformedBy();
  const std::set<std::string> known = KnownResultNames();
  std::ifstream index(std::string(LX36_DOCS_DIR) + "/operations/README.md");
  // Without the index every page would fail in turn, so the test stops here.
  ASSERT_TRUE(index) << "docs/operations/README.md";
  std::stringstream indexText;
  indexText << index.rdbuf();

  int pages = 0;
  for (const Operation& op : ExportedOperations()) {
    SCOPED_TRACE(op.name);
    const Page page = ReadPage(op.name);
    const auto performers = performed.find(op.name);
    if (!page.found) {
      // A page may be absent as long as no class performs the operation.
      EXPECT_EQ(performed.end(), performers) << "performed by a class but has no page";
      continue;
    }
    ++pages;
    EXPECT_NE(std::string::npos, indexText.str().find("(" + op.name + ".md)")) << "not in the index";
    EXPECT_EQ(std::to_string(op.slot), page.Fact("Slot"));
    EXPECT_EQ(Squeezed("`" + op.declaration + "`"), Squeezed(page.Fact("Declaration")));
    const std::string arguments = Section(page.text, "Arguments");
    for (const std::string& parameter : op.parameters) {
      EXPECT_NE(std::string::npos, arguments.find("`" + parameter + "`"))
          << "argument not explained: " << parameter;
    }
    // A page may be written before its operation is built; once any class performs it, the
    // page must name exactly the classes that do.
    const std::set<std::string> offered = Listed(page.Fact("Offered by"));
    EXPECT_FALSE(offered.empty());
    if (performers != performed.end()) {
      EXPECT_EQ(performers->second, offered);
    }

    const std::string results = Section(page.text, "Result codes");
    EXPECT_FALSE(results.empty());
    size_t at = 0;
    while ((at = results.find('`', at)) != std::string::npos) {
      const size_t end = results.find('`', at + 1);
      if (end == std::string::npos) break;
      const std::string token = results.substr(at + 1, end - at - 1);
      // Other quoted words, such as argument names, are passed over; these two prefixes mark a
      // result code.
      if (token.rfind("Err", 0) == 0 || token.rfind("EndCode", 0) == 0) {
        EXPECT_EQ(1u, known.count(token)) << "no such result code: " << token;
      }
      // Continues behind the closing quote, which would otherwise be taken for the next opening
      // one.
      at = end + 1;
    }
  }
  // Keeps the test from passing when it found no page to compare.
  EXPECT_GT(pages, 0);
}

std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// A heading's anchor as the usual renderers make it: lower case, blanks to '-', other
// punctuation dropped.
std::set<std::string> Anchors(const std::string& text) {
  std::set<std::string> anchors;
  std::stringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] != '#') continue;
    std::string anchor;
    // "## Result codes" becomes "result-codes": the blank after the marks is skipped because the
    // anchor is still empty at that point.
    for (char c : line.substr(line.find_first_not_of('#'))) {
      const auto u = static_cast<unsigned char>(c);
      if (std::isalnum(u) != 0) anchor += static_cast<char>(std::tolower(u));
      if (c == ' ' && !anchor.empty()) anchor += '-';
      if (c == '-' || c == '_') anchor += c;
    }
    anchors.insert(anchor);
  }
  return anchors;
}

// Every relative link of the pages leads to a page that exists, and to a heading it has.
TEST(OperationPages, LinksLeadToPagesAndHeadings) {
  namespace fs = std::filesystem;
  int links = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(LX36_DOCS_DIR))) {
    if (entry.path().extension() != ".md") continue;
    const std::string text = TextOf(entry.path());
    size_t at = 0;
    while ((at = text.find("](", at)) != std::string::npos) {
      const size_t end = text.find(')', at);
      if (end == std::string::npos) break;
      const std::string target = text.substr(at + 2, end - at - 2);
      at = end;
      // Links to the web are not followed.
      if (target.rfind("http", 0) == 0 || target.empty()) continue;
      const size_t hash = target.find('#');
      const std::string file = target.substr(0, hash);
      // A target such as "#arguments" has no file part and means the page itself; others are
      // resolved from the directory of the page that links.
      const fs::path linked = file.empty() ? entry.path() : entry.path().parent_path() / file;
      ++links;
      if (!fs::exists(linked)) {
        ADD_FAILURE() << entry.path().filename() << " links to a missing " << target;
        continue;
      }
      // A link may also lead to a directory, which has no headings to look up.
      if (hash != std::string::npos && fs::is_regular_file(linked)) {
        EXPECT_EQ(1u, Anchors(TextOf(linked)).count(target.substr(hash + 1)))
            << entry.path().filename() << " links to a missing heading " << target;
      }
    }
  }
  EXPECT_GT(links, 0);
}

}  // namespace
}  // namespace lx36test
