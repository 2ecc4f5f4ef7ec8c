/*
 * Turns the command line into WebOptions in two passes: ParseWebOptions takes out the web server's
 * own options, then hands the rest, in order, to the parser shared with lx36ctl. Named controllers
 * go through TakeController whether they come from --controller or a file, and ControllerFromUrl
 * turns one such URL into full controller options. Failures return false with the reason in error.
 */
#include "web_options.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <vector>

#include "lx36client/lx36client.h"

namespace lx36web {
namespace {

// Splits "--name=value"; a bare "--name" takes the next argument.
bool TakeValue(const std::vector<std::string>& args, size_t* i, const std::string& name, std::string* value,
               std::string* error) {
  const std::string& arg = args[*i];
  if (arg.size() > name.size() && arg[name.size()] == '=') {
    *value = arg.substr(name.size() + 1);
    return true;
  }
  if (*i + 1 >= args.size()) {
    *error = name + " needs a value";
    return false;
  }
  *value = args[++*i];
  // Moves i on, so the caller's loop passes over the value too.
  return true;
}

// Matches the whole name or the name plus '=', so --controllers is not taken for --controller.
bool Is(const std::string& arg, const std::string& name) {
  return arg == name || arg.compare(0, name.size() + 1, name + "=") == 0;
}

// A name is what the page's address and the API paths carry: letters, digits, '-' and '_'.
bool TakeController(const std::string& text, const std::string& where, std::vector<NamedController>* list,
                    std::string* error) {
  // The first '=' ends the name, so later ones, as in ?coding=binary, stay in the URL.
  size_t equals = text.find('=');
  std::string name = text.substr(0, equals);
  bool good = equals != std::string::npos && !name.empty() && name.size() <= 32;
  // The cast is needed because isalnum is undefined for negative values, which a plain char may
  // hold for bytes above 127.
  for (char c : name)
    good = good && (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_');
  if (!good) {
    *error = where + ": '" + text + "' is not NAME=URL (a name of 1 to 32 letters, digits, - and _)";
    return false;
  }
  // The list is shared by all --controller and --controllers options, so a name repeated between
  // them is found too.
  for (const NamedController& known : *list) {
    if (known.name == name) {
      *error = where;
      *error += ": the controller name '" + name + "' is given twice";
      return false;
    }
  }
  // The URL is stored as written; ControllerFromUrl is what parses it.
  list->push_back({name, text.substr(equals + 1)});
  return true;
}

// NAME=URL a line; '#' starts a comment, blank lines are skipped.
bool ReadControllerFile(const std::string& path, std::vector<NamedController>* list, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "--controllers: cannot read '" + path + "'";
    return false;
  }
  std::string line;
  // Skipped lines count too, so the number in an error is the line's place in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // Without a '#', find gives npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    // On a line of blanks the search gives npos and everything is erased; in the next step npos +
    // 1 wraps to 0, which suits the empty line. Trimming the carriage return accepts files with
    // Windows line ends.
    line.erase(0, line.find_first_not_of(" \t\r"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty() && !TakeController(line, path + ":" + std::to_string(number), list, error))
      return false;
  }
  return true;
}

}  // namespace

// All options are read before any is acted on: --help only sets a flag, so --help --json still
// fails. options may be partly filled when this returns false.
bool ParseWebOptions(int argc, char** argv, WebOptions* options, std::string* error) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // lx36web's own options are taken out; what is left is lx36ctl's controller options.
  std::vector<std::string> rest{argc > 0 ? argv[0] : "lx36web"};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    if (Is(arg, "--listen")) {
      if (!TakeValue(args, &i, "--listen", &value, error)) return false;
      if (value.empty()) {
        *error = "--listen needs an address";
        return false;
      }
      options->listen = value;
    } else if (Is(arg, "--web-port")) {
      int64_t port = 0;
      if (!TakeValue(args, &i, "--web-port", &value, error)) return false;
      if (!lx36host::ParseInteger(value, 0, 65535, &port)) {
        *error = "--web-port needs a number from 0 to 65535, not '" + value + "'";
        return false;
      }
      // The range check above means the cast loses nothing.
      options->webPort = static_cast<uint16_t>(port);
    } else if (Is(arg, "--idle-stop")) {
      if (!TakeValue(args, &i, "--idle-stop", &value, error)) return false;
      if (!lx36host::ParseInteger(value, 0, 3600, &options->idleStopSeconds)) {
        *error = "--idle-stop needs a number of seconds from 0 to 3600, not '" + value + "'";
        return false;
      }
    } else if (Is(arg, "--controller")) {
      if (!TakeValue(args, &i, "--controller", &value, error) ||
          !TakeController(value, "--controller", &options->controllers, error)) {
        return false;
      }
    } else if (Is(arg, "--controllers")) {
      if (!TakeValue(args, &i, "--controllers", &value, error) ||
          !ReadControllerFile(value, &options->controllers, error)) {
        return false;
      }
    } else if (Is(arg, "--chart-js")) {
      if (!TakeValue(args, &i, "--chart-js", &options->chartJs, error)) return false;
    } else if (arg == "--read-only") {
      options->readOnly = true;
    } else if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--version") {
      options->version = true;
    } else if (arg == "--json" || arg == "--yes") {
      *error = "unknown option '" + arg + "'";
      return false;
    } else {
      // Values of such options land here as well, so --port 5000 arrives as two neighbours.
      rest.push_back(arg);
    }
  }
  std::vector<char*> pointers;
  pointers.reserve(rest.size());
  // The pointers lead into the strings in rest, so rest must not grow or change until the parser
  // is done.
  for (std::string& arg : rest) pointers.push_back(arg.data());
  if (!lx36host::ParseGlobalOptions(static_cast<int>(pointers.size()), pointers.data(), &options->controller,
                                    error)) {
    return false;
  }
  if (options->controller.keywordAsk) {
    *error =
        "--keyword-ask needs a terminal, which a server does not have: give keywords with --keyword-file, "
        "LX36_KEYWORDS or the page";
    return false;
  }
  // The page may set a drive keyword at any time.
  options->controller.noCoreDump = true;
  // The server runs no command, so a word the shared parser took for one is an error.
  if (!options->controller.command.empty()) {
    *error = "unexpected argument '" + options->controller.command + "'";
    return false;
  }
  // Tested only now because --host is found by the shared parser and the named controllers by the
  // loop above.
  if (!options->controllers.empty() && !options->controller.host.empty()) {
    *error = "--host and --controller both name controllers: give each as --controller NAME=URL";
    return false;
  }
  return true;
}

// Starts from base, then overwrites host, port, transport, coding, class and timeout with the
// parsed values, so what base holds for these six does not reach the result. Other settings come
// from base. A failed parse leaves options untouched.
bool ControllerFromUrl(const std::string& url, const lx36host::GlobalOptions& base,
                       lx36host::GlobalOptions* options, std::string* error) {
  Lx36Options parsed;
  Lx36OptionsInit(&parsed);
  char host[256] = {};
  if (Lx36OptionsParse(&parsed, url.c_str(), host, sizeof(host)) != 0) {
    *error = "'" + url + "' is not a connection string tcp://HOST[:PORT][?coding=ascii|binary&class=...]";
    return false;
  }
  *options = base;
  options->host = parsed.host != nullptr ? parsed.host : "127.0.0.1";
  options->port = parsed.port;
  options->udp = parsed.transport == LX36_TRANSPORT_UDP;
  // Whatever is not binary becomes ASCII here, and below a class other than vora and nlk60 becomes
  // telk.
  options->coding =
      parsed.coding == LX36_CODING_BINARY ? lx36host::Coding::kBinary : lx36host::Coding::kAscii;
  options->unitClass = parsed.unitClass == LX36_CLASS_VORA    ? lx36host::UnitClass::kVora
                       : parsed.unitClass == LX36_CLASS_NLK60 ? lx36host::UnitClass::kNlk60
                                                              : lx36host::UnitClass::kTelk;
  options->timeoutMs = parsed.responseTimeoutMs;
  return true;
}

// The defaults and ranges in this text are plain words; change them together with the values in
// the code.
void PrintUsage(FILE* out) {
  std::fputs(
      "usage: lx36web [options]\n"
      "Serves a page that watches and drives controllers, and the JSON API the page uses.\n"
      "Without --host it starts the controller simulator in its own process.\n"
      "\n"
      "controller (as lx36ctl)\n"
      "  --host ADDRESS   --port N (default 5000)   --udp | --tcp\n"
      "  --ascii | --binary          frame coding, default ASCII\n"
      "  --class vora|telk|nlk60     counterpart, default telk\n"
      "  --timeout MS                connect and response timeout\n"
      "  --trace                     the port module's wire trace on stderr\n"
      "  --keyword-file PATH         drive keywords, DRIVE=DIGITS a line (also LX36_KEYWORDS); a file\n"
      "                              others may read is refused unless --keyword-file-unsafe\n"
      "web server\n"
      "  --listen ADDRESS            address to listen on (default 127.0.0.1)\n"
      "  --web-port N                port to listen on (default 8036; 0 picks a free one)\n"
      "  --read-only                 refuse every write, clock setting and remote operation;\n"
      "                              the trend samples by random reads, never registering\n"
      "  --idle-stop SECONDS         stop sampling this long after the last page left (default 30)\n"
      "  --chart-js FILE             the Chart.js file to serve (default: Debian's libjs-chart.js)\n"
      "several controllers (in place of --host)\n"
      "  --controller NAME=URL       a controller by name, repeatable: URL as the client takes it,\n"
      "                              tcp://HOST[:PORT][?coding=binary&class=vora&timeout=MS]\n"
      "  --controllers FILE          NAME=URL a line ('#' comments)\n"
      "  --help  --version\n"
      "\n"
      "Prints the page's URL with a fresh access token; every API call must carry the token.\n",
      out);
}

}  // namespace lx36web
