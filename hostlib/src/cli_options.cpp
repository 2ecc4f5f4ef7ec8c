#include "lx36host/cli_options.h"

#include <cerrno>
#include <cstdlib>

namespace lx36host {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// "--name=value" or "--name value": the value, advancing *i past what it used.
bool OptionValue(int argc, char** argv, int* i, const std::string& name, std::string* value,
                 std::string* error) {
  std::string arg = argv[*i];
  if (arg.size() > name.size() && arg[name.size()] == '=') {
    *value = arg.substr(name.size() + 1);
    return true;
  }
  if (*i + 1 >= argc) {
    *error = name + " needs a value";
    return false;
  }
  *value = argv[++*i];
  return true;
}

bool Matches(const std::string& arg, const std::string& name) {
  return arg == name || StartsWith(arg, name + "=");
}

}  // namespace

bool UsesEmbeddedSimulator(const GlobalOptions& options) { return options.host.empty() && options.port == 0; }

std::string TargetHost(const GlobalOptions& options) {
  return options.host.empty() ? std::string("127.0.0.1") : options.host;
}

const char* CodingName(Coding coding) { return coding == Coding::kAscii ? "ascii" : "binary"; }

const char* UnitClassName(UnitClass unitClass) {
  switch (unitClass) {
    case UnitClass::kVora:
      return "vora";
    case UnitClass::kTelk:
      return "telk";
    case UnitClass::kNlk60:
      return "nlk60";
  }
  return "?";
}

bool ParseInteger(const std::string& text, int64_t low, int64_t high, int64_t* value) {
  if (text.empty()) return false;
  size_t start = 0;
  bool negative = false;
  if (text[0] == '-' || text[0] == '+') {
    negative = text[0] == '-';
    start = 1;
  }
  int base = 10;
  if (text.compare(start, 2, "0x") == 0 || text.compare(start, 2, "0X") == 0) {
    base = 16;
    start += 2;
  }
  if (start >= text.size() || text.size() - start > 16) return false;
  int64_t result = 0;
  for (size_t i = start; i < text.size(); ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    result = result * base + digit;
    if (result > (int64_t{1} << 40)) return false;  // far beyond any range asked for
  }
  if (negative) result = -result;
  if (result < low || result > high) return false;
  *value = result;
  return true;
}

bool ParseWord(const std::string& text, uint16_t* value) {
  int64_t v;
  if (!ParseInteger(text, -32768, 0xFFFF, &v)) return false;
  *value = static_cast<uint16_t>(v & 0xFFFF);
  return true;
}

bool ParseWords(const std::vector<std::string>& texts, size_t first, std::vector<uint16_t>* words,
                std::string* bad) {
  for (size_t i = first; i < texts.size(); ++i) {
    uint16_t word;
    if (!ParseWord(texts[i], &word)) {
      *bad = texts[i];
      return false;
    }
    words->push_back(word);
  }
  return true;
}

bool TakeOptionValue(std::vector<std::string>* args, const std::string& name, std::string* value,
                     std::string* error) {
  for (size_t i = 0; i < args->size(); ++i) {
    const std::string& arg = (*args)[i];
    if (arg == name) {
      if (i + 1 >= args->size()) {
        *error = name + " needs a value";
        return false;
      }
      *value = (*args)[i + 1];
      args->erase(args->begin() + static_cast<std::ptrdiff_t>(i),
                  args->begin() + static_cast<std::ptrdiff_t>(i + 2));
      return true;
    }
    if (StartsWith(arg, name + "=")) {
      *value = arg.substr(name.size() + 1);
      args->erase(args->begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

bool TakeIntegerOption(std::vector<std::string>* args, const std::string& name, int64_t low, int64_t high,
                       const std::string& rule, int64_t* value, std::string* error) {
  std::string text;
  if (!TakeOptionValue(args, name, &text, error)) return error->empty();
  if (ParseInteger(text, low, high, value)) return true;
  *error = name + " needs " + rule + ", not '" + text + "'";
  return false;
}

bool TakeFlag(std::vector<std::string>* args, const std::string& name) {
  bool found = false;
  for (size_t i = 0; i < args->size();) {
    if ((*args)[i] == name) {
      args->erase(args->begin() + static_cast<std::ptrdiff_t>(i));
      found = true;
    } else {
      ++i;
    }
  }
  return found;
}

bool ParseGlobalOptions(int argc, char** argv, GlobalOptions* options, std::string* error) {
  int i = 1;
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    if (arg == "--") {
      ++i;
      break;
    }
    if (!StartsWith(arg, "-")) break;
    if (Matches(arg, "--host")) {
      if (!OptionValue(argc, argv, &i, "--host", &value, error)) return false;
      if (value.empty() || value.size() > 39) {
        *error = "--host needs an address of 1 to 39 characters";
        return false;
      }
      options->host = value;
    } else if (Matches(arg, "--port")) {
      int64_t port;
      if (!OptionValue(argc, argv, &i, "--port", &value, error)) return false;
      if (!ParseInteger(value, 1, 65535, &port)) {
        *error = "--port needs a number from 1 to 65535, not '" + value + "'";
        return false;
      }
      options->port = static_cast<uint16_t>(port);
    } else if (Matches(arg, "--timeout")) {
      int64_t ms;
      if (!OptionValue(argc, argv, &i, "--timeout", &value, error)) return false;
      if (!ParseInteger(value, 1, 3600000, &ms)) {
        *error = "--timeout needs milliseconds from 1 to 3600000, not '" + value + "'";
        return false;
      }
      options->timeoutMs = static_cast<uint32_t>(ms);
    } else if (Matches(arg, "--class")) {
      if (!OptionValue(argc, argv, &i, "--class", &value, error)) return false;
      if (value == "vora") {
        options->unitClass = UnitClass::kVora;
      } else if (value == "telk") {
        options->unitClass = UnitClass::kTelk;
      } else if (value == "nlk60") {
        options->unitClass = UnitClass::kNlk60;
      } else {
        *error = "--class needs vora, telk or nlk60, not '" + value + "'";
        return false;
      }
    } else if (Matches(arg, "--keyword-file")) {
      if (!OptionValue(argc, argv, &i, "--keyword-file", &value, error)) return false;
      options->keywordFile = value;
    } else if (arg == "--keyword-file-unsafe") {
      options->keywordFileUnsafe = true;
    } else if (arg == "--keyword-ask") {
      options->keywordAsk = true;
    } else if (arg == "--udp") {
      options->udp = true;
    } else if (arg == "--tcp") {
      options->udp = false;
    } else if (arg == "--ascii") {
      options->coding = Coding::kAscii;
    } else if (arg == "--binary") {
      options->coding = Coding::kBinary;
    } else if (arg == "--trace") {
      options->trace = true;
    } else if (arg == "--json") {
      options->json = true;
    } else if (arg == "--yes") {
      options->yes = true;
    } else if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--version") {
      options->version = true;
    } else {
      *error = "unknown option '" + arg + "'";
      return false;
    }
  }
  if (i < argc) options->command = argv[i++];
  for (; i < argc; ++i) options->args.emplace_back(argv[i]);
  return true;
}

}  // namespace lx36host
