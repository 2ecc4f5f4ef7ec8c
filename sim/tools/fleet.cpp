/*
 * Prepares the process for many controllers and reports where they listen. RaiseFileLimit belongs
 * before the sockets are opened, WritePortsFile after every server has started, since it asks each
 * one for its bound port.
 */
#include "fleet.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#if !defined(_WIN32)
#include <sys/resource.h>
#endif

namespace lx36sim {

bool RaiseFileLimit(int count, int connectionsEach, std::string* error) {
  // The standard streams, the ports file and a little room for the libraries.
  const long need = count * (kFilesPerController + connectionsEach) + 32;
#if defined(_WIN32)
  (void)need;
  (void)error;
  return true;
#else
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) limit.rlim_cur = limit.rlim_max = 1024;
  // 5000 controllers with one connection each need 5000 * (2 + 1) + 32 = 15032 files; a limit
  // already that high is left alone.
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < static_cast<rlim_t>(need)) {
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? static_cast<rlim_t>(need)
                                                     : std::min(limit.rlim_max, static_cast<rlim_t>(need));
    setrlimit(RLIMIT_NOFILE, &limit);
    // Read back, because setrlimit may have failed or the hard limit may be lower than the need;
    // the check below goes by what holds now.
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < static_cast<rlim_t>(need)) {
    *error = std::to_string(count) + " controllers with " + std::to_string(connectionsEach) +
             " connections each need " + std::to_string(need) + " open files; this system allows " +
             std::to_string(limit.rlim_cur) + " (raise the hard limit, ulimit -Hn, or serve fewer)";
    return false;
  }
  return true;
#endif
}

bool WritePortsFile(const std::string& path, const std::vector<FleetMember>& fleet, std::string* error) {
  nlohmann::ordered_json map = nlohmann::ordered_json::object();
  for (const FleetMember& m : fleet) map[m.name] = m.server->port();
  const std::string temporary = path + ".part";
  {
    // The enclosing block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::trunc);
    out << map.dump(1) << "\n";
    // The flush brings out a failed open or write while the old ports file is still in place.
    if (!out.flush()) {
      *error = "cannot write " + temporary;
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    *error = "cannot rename " + temporary + " to " + path;
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace lx36sim
