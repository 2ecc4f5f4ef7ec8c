/*
 * Starts a simulator and, where mosquitto is found, a private broker as child processes, and
 * changes a Config to point at them. Start makes a temporary folder, waits for the ports file the
 * simulator writes there, makes a controller with a fixed tag list for each entry in it, and then
 * brings up the broker. The folder and process ids are stored as soon as they exist, so the
 * destructor can also clear up after a Start that failed half way.
 */
#include "embedded.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

// POSIX leaves declaring environ to the program; some C libraries declare it as well.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace lx36gate {
namespace {

constexpr int kControllers = 3;

// The string takes its length from readlink, which writes no terminating zero. /proc/self/exe
// exists on Linux; where it cannot be read, the result is empty.
std::string ProgramFolder() {
  char path[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string p(path, n > 0 ? static_cast<size_t>(n) : 0);
  return p.substr(0, p.rfind('/'));
}

// Returns 0 when the program could not be started, which Start and End take to mean that there is
// no process.
pid_t Spawn(const std::vector<std::string>& arguments, bool quiet) {
  std::vector<char*> argv;
  // argv needs writable pointers, and they point into copy, so its strings must not change or go
  // away before posix_spawnp returns.
  std::vector<std::string> copy = arguments;
  argv.reserve(copy.size() + 1);
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Standard output is discarded for both children, but error output only when quiet, so the
  // simulator's complaints still reach the terminal.
  if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : 0;
}

// A port the system has free now, for a child that cannot report the one it binds.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 0;
  // sin_port is still 0 here, which makes the system choose a port; getsockname then tells which.
  // A failure of either call returns 0.
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0) {
    port = ntohs(a.sin_port);
  }
  close(s);
  return port;
}

bool Listening(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

std::string FindMosquitto() {
  for (const char* p : {"/usr/sbin/mosquitto", "/usr/bin/mosquitto", "/usr/local/sbin/mosquitto"}) {
    if (access(p, X_OK) == 0) return p;
  }
  return {};
}

void End(pid_t pid) {
  // kill with pid 0 would signal this program's whole process group, itself included.
  if (pid == 0) return;
  kill(pid, SIGTERM);
  // Waiting collects the exit status, so no zombie is left, and the child is gone before the
  // destructor deletes its files.
  waitpid(pid, nullptr, 0);
}

}  // namespace

Embedded::~Embedded() {
  End(broker_);
  End(sim_);
  if (!folder_.empty()) {
    std::remove((folder_ + "/ports.json").c_str());
    std::remove((folder_ + "/mosquitto.conf").c_str());
    // rmdir removes only an empty folder, so the files must go first.
    rmdir(folder_.c_str());
  }
}

bool Embedded::Start(Config* config, std::string* error) {
  // mkdtemp writes the chosen name over the X characters, so this has to be an array and not a
  // pointer to a literal.
  char folder[] = "/tmp/lx36gate-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    *error = "cannot make a folder in /tmp";
    return false;
  }
  folder_ = folder;
  const std::string ports = folder_ + "/ports.json";
  sim_ = Spawn({ProgramFolder() + "/lx36sim", "--controllers", std::to_string(kControllers), "--port", "0",
                "--ports-file", ports, "--binary", "--animate", "D100x4:sine:0:1000:20000", "--animate",
                "D200:walk:0:500:10000", "--animate", "M0x2:square:0:1:6000"},
               false);
  if (sim_ == 0) {
    *error = "cannot start " + ProgramFolder() + "/lx36sim";
    return false;
  }
  nlohmann::json map;
  // Waits up to 100 times 50 ms, five seconds. With exceptions off, a file that is still half
  // written parses to a discarded value, which is not an object, and is read again.
  for (int i = 0; i < 100 && !map.is_object(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(ports);
    if (in) map = nlohmann::json::parse(in, nullptr, false);
  }
  if (!map.is_object()) {
    *error = "lx36sim wrote no ports file";
    return false;
  }
  // Controllers already in the Config are dropped; only the simulated ones remain.
  config->controllers.clear();
  for (const auto& [name, port] : map.items()) {
    ControllerConfig c;
    c.name = name;
    c.url = "tcp://127.0.0.1:" + std::to_string(port.get<int>()) + "?coding=binary";
    c.periodMs = 1000;
    for (const auto& [tag, device] :
         std::vector<std::pair<std::string, std::string>>{{"level", "D100"},
                                                          {"flow", "D101"},
                                                          {"pressure", "D102"},
                                                          {"temperature", "D103:int16"},
                                                          {"walk", "D200"},
                                                          {"running", "M0"},
                                                          {"alarm", "M1"},
                                                          {"setpoint", "D300"}}) {
      Tag t;
      t.name = tag;
      t.text = device;
      // Only these two tags accept writes; the others keep the default of Tag.
      t.writable = tag == "setpoint" || tag == "alarm";
      c.tags.push_back(t);
    }
    config->controllers.push_back(c);
  }
  config->refreshS = 30;
  config->metricsPort = 0;
  config->stateDir = folder_;
  const std::string mosquitto = FindMosquitto();
  if (mosquitto.empty()) return true;  // the default broker, 127.0.0.1:1883
  const int port = FreePort();
  const std::string conf = folder_ + "/mosquitto.conf";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // mosquitto starts and reads it.
  std::ofstream(conf) << "listener " << port << " 127.0.0.1\nallow_anonymous true\npersistence false\n";
  broker_ = Spawn({mosquitto, "-c", conf}, true);
  // Again up to five seconds, ending early once the port accepts a connection.
  for (int i = 0; i < 100 && broker_ != 0 && !Listening(port); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The loop can also end by its count, so the port is tried once more before the broker counts as
  // started.
  if (broker_ == 0 || !Listening(port)) {
    *error = "the private mosquitto did not start on port " + std::to_string(port);
    return false;
  }
  config->broker.host = "127.0.0.1";
  config->broker.port = port;
  return true;
}

}  // namespace lx36gate
