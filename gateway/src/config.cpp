/*
 * Turns TOML text into a checked Config. LoadConfig reads the file and gives its text to
 * ParseConfig, which goes through the broker, gateway and controller tables in turn;
 * ReadController calls ReadTag for each of its tags. They share one Reader, which fetches values,
 * checks type and range and words the error. A failure comes back as false and is passed straight
 * up, so reading ends at the first broken rule. A setting that is absent leaves its field alone,
 * which is how the defaults in the structs hold.
 */
#include "config.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "lx36host/secret_file.h"

namespace lx36gate {
namespace {

// The errors name the file and the setting: "gate.toml: controller[2].tags[0].deadband: ...".
class Reader {
 public:
  // *error must outlive the Reader and start out empty, because Fail writes only into an empty
  // string.
  Reader(std::string source, std::string* error) : source_(std::move(source)), error_(error) {}

  // The result is false in every case, so a caller can report and leave in one statement. The
  // first reason is kept if Fail is called again.
  bool Fail(const std::string& where, const std::string& rule) {
    if (error_->empty()) *error_ = source_ + ": " + where + ": " + rule;
    return false;
  }

  // An absent key counts as success and leaves *out as it was; only a value of another type fails.
  bool Text(const toml::table& t, const char* key, const std::string& where, std::string* out) {
    const toml::node* n = t.get(key);
    if (n == nullptr) return true;
    if (!n->is_string()) return Fail(where + key, "a string");
    *out = n->as_string()->get();
    return true;
  }

  // The range is checked on TOML's 64-bit value before the cast, since long has 32 bits on some
  // platforms. Both limits are included.
  bool Number(const toml::table& t, const char* key, const std::string& where, long low, long high,
              long* out) {
    const toml::node* n = t.get(key);
    if (n == nullptr) return true;
    if (!n->is_integer() || n->as_integer()->get() < low || n->as_integer()->get() > high) {
      return Fail(where + key, "an integer from " + std::to_string(low) + " to " + std::to_string(high));
    }
    *out = static_cast<long>(n->as_integer()->get());
    return true;
  }

  // v starts as *out, so an absent key writes the old value back. The limits passed in must fit an
  // int.
  bool Int(const toml::table& t, const char* key, const std::string& where, long low, long high, int* out) {
    long v = *out;
    if (!Number(t, key, where, low, high, &v)) return false;
    *out = static_cast<int>(v);
    return true;
  }

  // Only the keys named may appear, so that a misspelt setting is not silently ignored.
  bool OnlyKeys(const toml::table& t, const std::string& where, std::initializer_list<const char*> keys) {
    for (const auto& [key, value] : t) {
      bool known = false;
      for (const char* k : keys) known = known || key.str() == k;
      if (!known) return Fail(where + std::string(key.str()), "not a setting here");
    }
    return true;
  }

 private:
  std::string source_;
  std::string* error_;
};

// False means that the file could not be opened. An empty file gives empty text, which ParseConfig
// then refuses for having no controller.
bool ReadFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream all;
  all << in.rdbuf();
  *text = all.str();
  return true;
}

bool ReadBroker(Reader& r, const toml::table& t, BrokerConfig* b) {
  std::string passwordFile;
  // Number writes a long while the field is an int, so the value goes through a local that starts
  // with the default.
  long port = b->port;
  if (!r.OnlyKeys(
          t, "broker.",
          {"host", "port", "client_id", "username", "password_file", "password_file_unsafe", "ca_file"}) ||
      !r.Text(t, "host", "broker.", &b->host) || !r.Number(t, "port", "broker.", 1, 65535, &port) ||
      !r.Text(t, "client_id", "broker.", &b->clientId) || !r.Text(t, "username", "broker.", &b->username) ||
      !r.Text(t, "password_file", "broker.", &passwordFile) || !r.Text(t, "ca_file", "broker.", &b->caFile)) {
    return false;
  }
  b->port = static_cast<int>(port);
  // This tests the value after defaults: leaving client_id out passes, while setting it to an
  // empty string fails. The size is in bytes.
  if (b->clientId.empty() || b->clientId.size() > 92) return r.Fail("broker.client_id", "1 to 92 characters");
  bool unsafe = false;
  if (const toml::node* u = t.get("password_file_unsafe")) {
    if (!u->is_boolean()) return r.Fail("broker.password_file_unsafe", "true or false");
    unsafe = u->as_boolean()->get();
  }
  if (!passwordFile.empty()) {
    const lx36host::SecretFileWords words{"the password file", "set broker.password_file_unsafe = true"};
    std::string error;
    if (!lx36host::ReadSecretFile(passwordFile, words, unsafe, &b->password, &error))
      return r.Fail("broker.password_file", error);
    // Line ends at the end of the file are not part of the password: "abc\r\n" gives "abc".
    // Trailing spaces are kept.
    while (!b->password.empty() && (b->password.back() == '\n' || b->password.back() == '\r'))
      b->password.pop_back();
  } else if (const char* env = std::getenv("LX36GATE_PASSWORD")) {
    // The environment is consulted only when password_file is absent or empty, so a configured
    // file wins over it.
    b->password = env;
  }
  return true;
}

bool ReadTag(Reader& r, const toml::node& node, const std::string& where, Tag* tag) {
  const toml::table* t = node.as_table();
  if (t == nullptr) return r.Fail(where, "a table { name = ..., tag = ... }");
  std::string text;
  std::string error;
  if (!r.OnlyKeys(*t, where + ".", {"name", "tag", "deadband", "writable"}) ||
      !r.Text(*t, "name", where + ".", &tag->name) || !r.Text(*t, "tag", where + ".", &text)) {
    return false;
  }
  if (!IsSafeName(tag->name))
    return r.Fail(where + ".name", "1 to 64 of A-Z a-z 0-9 _ - ., not first _ or .");
  if (!CheckTagString(text, &error)) return r.Fail(where + ".tag", error);
  tag->text = text;
  if (const toml::node* d = t->get("deadband")) {
    // An integer is accepted too, so deadband = 2 and deadband = 2.0 mean the same.
    const std::optional<double> v = d->value<double>();
    // Written as !(*v >= 0) because TOML allows nan, which compares false with everything and
    // would slip past *v < 0. The upper limit also refuses inf.
    if (!v || !(*v >= 0) || *v > 1e12) return r.Fail(where + ".deadband", "a number from 0 up");
    tag->deadband = *v;
  }
  if (const toml::node* w = t->get("writable")) {
    if (!w->is_boolean()) return r.Fail(where + ".writable", "true or false");
    tag->writable = w->as_boolean()->get();
  }
  return true;
}

bool ReadController(Reader& r, const toml::table& t, const std::string& where, ControllerConfig* c) {
  std::string coding;
  if (!r.OnlyKeys(t, where + ".", {"name", "url", "coding", "period_ms", "tags"}) ||
      !r.Text(t, "name", where + ".", &c->name) || !r.Text(t, "url", where + ".", &c->url) ||
      !r.Text(t, "coding", where + ".", &coding) ||
      !r.Int(t, "period_ms", where + ".", 10, 3600000, &c->periodMs)) {
    return false;
  }
  if (!IsSafeName(c->name)) return r.Fail(where + ".name", "1 to 64 of A-Z a-z 0-9 _ - ., not first _ or .");
  if (c->url.empty()) return r.Fail(where + ".url", "a connection string (tcp://HOST:PORT)");
  if (!coding.empty()) {
    if (coding != "ascii" && coding != "binary") return r.Fail(where + ".coding", "ascii or binary");
    // A url without a question mark gets ?coding=binary appended; one that already has options
    // gets &coding=binary.
    c->url += (c->url.find('?') == std::string::npos ? "?coding=" : "&coding=") + coding;
  }
  const toml::array* tags = t.get_as<toml::array>("tags");
  // get_as gives null both for a missing key and for a value that is not an array, so one message
  // covers these and the empty array.
  if (tags == nullptr || tags->empty()) return r.Fail(where + ".tags", "an array of one tag or more");
  // Names need to be unique only within one controller. They become the keys of its batch object,
  // where a duplicate would appear twice.
  std::set<std::string> names;
  c->tags.reserve(tags->size());
  for (size_t i = 0; i < tags->size(); ++i) {
    Tag tag;
    // Indexes in messages count from 0, so the third tag of the first controller is
    // controller[0].tags[2].
    const std::string at = where + ".tags[" + std::to_string(i) + "]";
    if (!ReadTag(r, *tags->get(i), at, &tag)) return false;
    if (!names.insert(tag.name).second) return r.Fail(at + ".name", "\"" + tag.name + "\" is taken");
    c->tags.push_back(std::move(tag));
  }
  return true;
}

}  // namespace

bool IsSafeName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '_' || name[0] == '.') return false;
  // Explicit ranges do not depend on the locale as isalnum does, and they refuse every byte of a
  // non-ASCII letter.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

bool ParseConfig(const std::string& text, const std::string& source, Config* config, std::string* error) {
  error->clear();
  // Testing the result relies on toml++ being built without exceptions; a syntax error then
  // arrives as a value that carries its line.
  toml::parse_result parsed = toml::parse(text, source);
  if (!parsed) {
    const toml::parse_error& e = parsed.error();
    *error = source + ":" + std::to_string(e.source().begin.line) + ": " + std::string(e.description());
    return false;
  }
  const toml::table& root = parsed.table();
  Reader r(source, error);
  // Settings collect in c and move to *config at the very end, so a failure leaves the caller's
  // Config untouched.
  Config c;
  if (!r.OnlyKeys(root, "", {"broker", "gateway", "controller"})) return false;
  if (const toml::node* b = root.get("broker")) {
    if (!b->is_table()) return r.Fail("broker", "a table");
    if (!ReadBroker(r, *b->as_table(), &c.broker)) return false;
  }
  if (const toml::node* g = root.get("gateway")) {
    if (!g->is_table()) return r.Fail("gateway", "a table");
    const toml::table& t = *g->as_table();
    std::string publish;
    std::string metrics;
    if (!r.OnlyKeys(t, "gateway.",
                    {"prefix", "publish", "refresh_s", "state_dir", "journal_max", "metrics"}) ||
        !r.Text(t, "prefix", "gateway.", &c.prefix) || !r.Text(t, "publish", "gateway.", &publish) ||
        !r.Int(t, "refresh_s", "gateway.", 0, 86400, &c.refreshS) ||
        !r.Text(t, "state_dir", "gateway.", &c.stateDir) ||
        !r.Number(t, "journal_max", "gateway.", 10, 100000000, &c.journalMax) ||
        !r.Text(t, "metrics", "gateway.", &metrics)) {
      return false;
    }
    // An empty string is treated like a missing setting and selects tag mode below.
    if (!publish.empty() && publish != "tag" && publish != "batch")
      return r.Fail("gateway.publish", "tag or batch");
    c.publish = publish == "batch" ? PublishMode::kBatch : PublishMode::kTag;
    // # and + are wildcards in MQTT and not allowed in a topic that is published to. A final slash
    // would add an empty level once a further slash and name follow.
    if (c.prefix.empty() || c.prefix.find_first_of("#+") != std::string::npos || c.prefix.back() == '/') {
      return r.Fail("gateway.prefix", "a topic without # or + that does not end in /");
    }
    if (!metrics.empty()) {
      // The last colon separates the port, so a host that contains colons itself, as an IPv6
      // address does, stays whole.
      const size_t colon = metrics.rfind(':');
      char* end = nullptr;
      const long port = colon == std::string::npos ? -1 : std::strtol(metrics.c_str() + colon + 1, &end, 10);
      // The missing colon must be tested first: strtol has not run then, and end is still null.
      // Text after the number, as in 80x, leaves end on the x and is refused.
      if (colon == std::string::npos || colon == 0 || *end != '\0' || port < 0 || port > 65535) {
        return r.Fail("gateway.metrics", "HOST:PORT (port 0: a free one)");
      }
      c.metricsHost = metrics.substr(0, colon);
      c.metricsPort = static_cast<int>(port);
    }
  }
  const toml::array* controllers = root.get_as<toml::array>("controller");
  if (controllers == nullptr || controllers->empty())
    return r.Fail("controller", "one [[controller]] or more");
  std::set<std::string> names;
  for (size_t i = 0; i < controllers->size(); ++i) {
    const std::string at = "controller[" + std::to_string(i) + "]";
    const toml::table* t = controllers->get(i)->as_table();
    if (t == nullptr) return r.Fail(at, "a table");
    ControllerConfig cc;
    if (!ReadController(r, *t, at, &cc)) return false;
    if (!names.insert(cc.name).second) return r.Fail(at + ".name", "\"" + cc.name + "\" is taken");
    c.controllers.push_back(std::move(cc));
  }
  *config = std::move(c);
  return true;
}

bool LoadConfig(const std::string& path, Config* config, std::string* error) {
  std::string text;
  if (!ReadFile(path, &text)) {
    *error = "cannot read the configuration " + path;
    return false;
  }
  // The path serves as the source name, so that errors begin with the file.
  return ParseConfig(text, path, config, error);
}

}  // namespace lx36gate
