// The page's device table: rows of one type from a first device, read again on every refresh
// through one tag group of the client library, so the rows come in as few requests as the
// planner finds (one when they fit one batch read), and never through a monitor registration.
// Each row keeps its own status and the time it was last read well.
#ifndef LX36WEB_DEVICE_TABLE_H
#define LX36WEB_DEVICE_TABLE_H

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lx36client/lx36client.h"
#include "lx36host/session.h"

namespace lx36web {

// The types the table shows; "hex" and "bits" are a uint16 shown otherwise ("bits" on a bit
// device: one row a point).
constexpr const char* kTableTypes[] = {"int16", "uint16", "int32", "float32", "hex", "bits"};
constexpr int64_t kMaxTableRows = 1024;

struct TableQuery {
  std::string device;  // checked by the CPU-support module already
  lx36host::DeviceInfo info;
  int64_t rows = 16;
  std::string type = "int16";
};

class DeviceTable {
 public:
  DeviceTable() = default;
  ~DeviceTable();
  DeviceTable(const DeviceTable&) = delete;
  DeviceTable& operator=(const DeviceTable&) = delete;

  // Reads the rows of query (a new group when query differs from the last one). On success true
  // and *reply holds {"device", "type", "frames", "readAt", "rows": [{"device", "tag", "value",
  // "words", "readAt", "error"}]}; false with *message when the client refused a tag.
  bool Read(const lx36host::Session& session, const TableQuery& query, nlohmann::json* reply,
            std::string* message);

 private:
  bool Build(const lx36host::Session& session, const TableQuery& query, std::string* message);
  void Drop();

  std::string key_;
  Lx36Group* group_ = nullptr;
  std::vector<std::string> devices_;  // a row's first device
  std::vector<int64_t> readAt_;       // ms since 1970 of a row's last good read; 0 never
  std::vector<nlohmann::json> last_;  // a row's last good [value, words]; null never
};

}  // namespace lx36web

#endif
