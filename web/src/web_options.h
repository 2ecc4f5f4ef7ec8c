// The command line of lx36web: the controller options it shares with lx36ctl, then where the
// web server listens and what it lets the page do.
#ifndef LX36WEB_WEB_OPTIONS_H
#define LX36WEB_WEB_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

#include "lx36host/cli_options.h"

namespace lx36web {

constexpr uint16_t kDefaultWebPort = 8036;

// A controller given by name: --controller NAME=URL, or a line of --controllers FILE.
struct NamedController {
  std::string name;
  std::string url;  // the client's connection string: tcp://HOST[:PORT][?coding=binary&...]
};

struct WebOptions {
  lx36host::GlobalOptions controller;        // --host --port --udp --ascii --binary --class --timeout --trace
  std::vector<NamedController> controllers;  // empty: the one controller above
  std::string listen = "127.0.0.1";
  uint16_t webPort = kDefaultWebPort;  // 0: a free port
  bool readOnly = false;
  int64_t idleStopSeconds = 30;  // sampling stops this long after the last page left
  std::string chartJs;           // empty: looked for where Debian's libjs-chart.js puts it
  bool help = false;
  bool version = false;
};

// False with a message in *error for an unknown option, a bad value or a stray argument.
bool ParseWebOptions(int argc, char** argv, WebOptions* options, std::string* error);

void PrintUsage(FILE* out);

// The controller of a connection string, on top of base (keywords, trace). False with *error.
bool ControllerFromUrl(const std::string& url, const lx36host::GlobalOptions& base,
                       lx36host::GlobalOptions* options, std::string* error);

}  // namespace lx36web

#endif
