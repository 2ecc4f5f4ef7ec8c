// The gateway's configuration: one TOML file.
//
//   [broker]
//   host = "127.0.0.1"          port = 1883          client_id = "lx36gate"
//   username = "gate"           password_file = "/etc/lx36gate/password"   (or LX36GATE_PASSWORD)
//   password_file_unsafe = false                     (true: a file others may read is taken too)
//   ca_file = "/etc/ssl/broker-ca.pem"               (TLS when given)
//   [gateway]
//   prefix = "lx36"   publish = "tag" | "batch"   refresh_s = 60   state_dir = "/var/lib/lx36gate"
//   journal_max = 100000   metrics = "127.0.0.1:9136"
//   [[controller]]
//   name = "press1"   url = "tcp://10.0.0.5:5000"   coding = "binary"   period_ms = 1000
//   tags = [ { name = "speed", tag = "D100:i16", deadband = 2, writable = true }, ... ]
//
// Every setting but the controllers and their tags has the default shown.
#ifndef LX36GATE_CONFIG_H
#define LX36GATE_CONFIG_H

#include <string>
#include <vector>

#include "tag.h"

namespace lx36gate {

struct BrokerConfig {
  std::string host = "127.0.0.1";
  int port = 1883;
  std::string clientId = "lx36gate";
  std::string username;
  std::string password;  // from password_file or the environment, never from the file itself
  std::string caFile;
};

struct ControllerConfig {
  std::string name;
  std::string url;  // the client's connection string, coding added when given apart
  int periodMs = 1000;
  std::vector<Tag> tags;
};

enum class PublishMode { kTag, kBatch };

struct Config {
  BrokerConfig broker;
  std::string prefix = "lx36";
  PublishMode publish = PublishMode::kTag;
  int refreshS = 60;  // 0: never
  std::string stateDir = ".";
  long journalMax = 100000;
  std::string metricsHost = "127.0.0.1";
  int metricsPort = 9136;  // 0: a free port
  std::vector<ControllerConfig> controllers;
};

// Reads and checks path. False with the file, the place and the rule in *error.
bool LoadConfig(const std::string& path, Config* config, std::string* error);
// Reads and checks TOML text; source names it in errors.
bool ParseConfig(const std::string& text, const std::string& source, Config* config, std::string* error);

// A name that is safe as one MQTT topic level and a file name: 1 to 64 of A-Z a-z 0-9 _ - .,
// not starting with '_' or '.'.
bool IsSafeName(const std::string& name);

}  // namespace lx36gate

#endif
