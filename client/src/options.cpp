// Lx36OptionsInit and Lx36OptionsParse: the defaults and the connection string.
#include <cstdlib>
#include <cstring>
#include <string>

#include "lx36client/lx36client.h"

namespace {

// Accepts a number that fills the whole text and is at most most. Base 0 lets the prefix choose
// the radix: "0x10" is 16 and "010" is 8. A leading sign is refused because strtoull would take
// "-1" and wrap it to a huge value.
bool ParseNumber(const std::string& text, uint64_t most, uint64_t* value) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it, so an old error would refuse a good
  // number.
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), &end, 0);
  if (errno != 0 || end != text.c_str() + text.size() || v > most) return false;
  *value = v;
  return true;
}

// The cast does not check the range: most must fit the field's type. On failure the field keeps
// its value.
template <typename T>
bool SetNumber(const std::string& text, uint64_t most, T* field) {
  uint64_t v = 0;
  if (!ParseNumber(text, most, &v)) return false;
  *field = static_cast<T>(v);
  return true;
}

bool SetOption(Lx36Options* o, const std::string& key, const std::string& value) {
  if (key == "coding") {
    if (value != "ascii" && value != "binary") return false;
    o->coding = value == "ascii" ? LX36_CODING_ASCII : LX36_CODING_BINARY;
    return true;
  }
  if (key == "class") {
    if (value == "telk")
      o->unitClass = LX36_CLASS_TELK;
    else if (value == "vora")
      o->unitClass = LX36_CLASS_VORA;
    else if (value == "nlk60")
      o->unitClass = LX36_CLASS_NLK60;
    else
      return false;
    return true;
  }
  if (key == "network") return SetNumber(value, 0xFF, &o->networkNo);
  if (key == "pc") return SetNumber(value, 0xFF, &o->pcNo);
  if (key == "timer") return SetNumber(value, 0xFFFF, &o->monitorTimer);
  if (key == "timeout") {
    return SetNumber(value, 0xFFFFFFFF, &o->connectTimeoutMs) &&
           SetNumber(value, 0xFFFFFFFF, &o->responseTimeoutMs);
  }
  if (key == "connect_timeout") return SetNumber(value, 0xFFFFFFFF, &o->connectTimeoutMs);
  if (key == "response_timeout") return SetNumber(value, 0xFFFFFFFF, &o->responseTimeoutMs);
  if (key == "retries") return SetNumber(value, 1000, &o->retries);
  if (key == "backoff") return SetNumber(value, 0xFFFFFFFF, &o->backoffMs);
  if (key == "backoff_max") return SetNumber(value, 0xFFFFFFFF, &o->backoffMaxMs);
  if (key == "trace") return SetNumber(value, 1, &o->trace);
  if (key == "no_core_dump") return SetNumber(value, 1, &o->noCoreDump);
  return false;
}

}  // namespace

extern "C" {

// Fields not assigned below keep what Lx36Options{} gives them, not what the caller's memory held.
LX36CLIENT_EXPORT void LX36CLIENT_CALL Lx36OptionsInit(Lx36Options* options) {
  if (options == nullptr) return;
  *options = Lx36Options{};
  options->host = "127.0.0.1";
  options->port = 5000;
  options->transport = LX36_TRANSPORT_TCP;
  options->coding = LX36_CODING_ASCII;
  options->unitClass = LX36_CLASS_TELK;
  options->networkNo = 0x00;
  options->pcNo = 0xFF;
  options->monitorTimer = 0x0010;
  options->retries = 3;
  options->backoffMs = 200;
  options->backoffMaxMs = 5000;
}

LX36CLIENT_EXPORT uint32_t LX36CLIENT_CALL Lx36OptionsParse(Lx36Options* options, const char* url,
                                                            char* hostBuffer, size_t hostBufferSize) {
  if (options == nullptr || url == nullptr || hostBuffer == nullptr) return ClientArgumentInvalid;
  std::string text(url);
  size_t scheme = text.find("://");
  if (scheme != std::string::npos) {
    std::string name = text.substr(0, scheme);
    if (name != "tcp" && name != "udp") return ClientUrlInvalid;
    options->transport = name == "udp" ? LX36_TRANSPORT_UDP : LX36_TRANSPORT_TCP;
    text = text.substr(scheme + 3);
  }
  size_t query = text.find('?');
  // With no '?' or no ':' the position is npos, and substr then takes the whole text.
  std::string authority = text.substr(0, query);
  size_t colon = authority.rfind(':');
  std::string host = authority.substr(0, colon);
  if (colon != std::string::npos && !SetNumber(authority.substr(colon + 1), 0xFFFF, &options->port)) {
    return ClientUrlInvalid;
  }
  // The extra one is room for the terminating null.
  if (host.empty() || host.size() + 1 > hostBufferSize || host.find('/') != std::string::npos) {
    return ClientUrlInvalid;
  }
  std::memcpy(hostBuffer, host.c_str(), host.size() + 1);
  // options points into the caller's buffer, which must live as long as options->host is used.
  options->host = hostBuffer;
  if (query == std::string::npos) return 0;
  std::string rest = text.substr(query + 1);
  size_t start = 0;
  // The <= lets an empty last pair through to be refused, so "plc?" and a trailing '&' are
  // invalid. After a normal last pair, start is size + 1 and the loop ends.
  while (start <= rest.size()) {
    size_t end = rest.find('&', start);
    if (end == std::string::npos) end = rest.size();
    std::string pair = rest.substr(start, end - start);
    size_t equals = pair.find('=');
    if (equals == std::string::npos || !SetOption(options, pair.substr(0, equals), pair.substr(equals + 1))) {
      return ClientUrlInvalid;
    }
    start = end + 1;
  }
  return 0;
}

}  // extern "C"
