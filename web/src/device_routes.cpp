// Device access: a range read for the device table, word writes, single bits, random reads.
#include <algorithm>
#include <vector>

#include "api_reply.h"
#include "api_routes.h"
#include "device_names.h"
#include "lx36host/device_labels.h"
#include "random_read.h"

namespace lx36web {
namespace {

using lx36host::DeviceInfo;
using lx36host::Session;

// The device table shows at most this many points at once; writes take as many words.
constexpr int64_t kMaxPoints = 4096;
constexpr size_t kMaxRandomDevices = 256;

// values: one a point (a bit device's 0 or 1, a word device's word).
Json PointsJson(const std::string& device, const DeviceInfo& info, const std::vector<uint16_t>& values,
                int64_t count) {
  Json points = Json::array();
  // values must hold at least count entries, since the index is not checked.
  for (int64_t i = 0; i < count; ++i) {
    points.push_back({{"name", PointName(device, info, i)}, {"value", values[static_cast<size_t>(i)]}});
  }
  return {{"device", device}, {"kind", KindName(info.kind)}, {"count", count}, {"points", std::move(points)}};
}

// A bit device is read as words of 16 points from its number on, split into bits by the client.
void Read(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  int64_t count = 0;
  if (!req.has_param("device")) return ReplyError(res, 400, "'device' is missing");
  if (!QueryInteger(req, "count", 1, kMaxPoints, 1, res, &count)) return;
  const std::string device = req.get_param_value("device");
  // The query is checked before the link is used, so a malformed request ends without it. The
  // lambda holds the locals by reference and sends the reply itself, so it has to run before Use
  // returns.
  context.link.Use([&](Session& session) {
    DeviceInfo info;
    if (!CheckDevice(session, device, res, &info)) return;
    const auto points = static_cast<int32_t>(count);
    // Sized up front because the client writes through the raw pointer, one entry a point.
    std::vector<uint16_t> values(static_cast<size_t>(count));
    uint32_t rc = 0;
    if (info.kind == DeviceKindBit) {
      // The bit call fills one byte a point; widening the bytes to words lets both kinds share
      // PointsJson. M10 with a count of 3 gives M10, M11 and M12.
      std::vector<uint8_t> bits(values.size());
      rc = Lx36ReadBits(session.client(), device.c_str(), points, bits.data());
      std::copy(bits.begin(), bits.end(), values.begin());
    } else {
      rc = Lx36ReadWords(session.client(), device.c_str(), points, values.data());
    }
    if (rc != 0) return ReplyResult(res, "DeviceRead", rc);
    ReplyOk(res, PointsJson(device, info, values, count));
  });
}

// The device table: rows of one type from a device, read through the table's tag group.
void Table(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  TableQuery query;
  if (!req.has_param("device")) return ReplyError(res, 400, "'device' is missing");
  if (!QueryInteger(req, "rows", 1, kMaxTableRows, 16, res, &query.rows)) return;
  query.device = req.get_param_value("device");
  // Without the parameter the type stays at TableQuery's own "int16".
  if (req.has_param("type")) query.type = req.get_param_value("type");
  bool known = false;
  // The type has to be settled here: further on, TagType turns a name it has no case for into
  // uint16 instead of refusing it.
  for (const char* type : kTableTypes) known = known || query.type == type;
  if (!known)
    return ReplyError(res, 400,
                      "'type' must be int16, uint16, int32, float32, hex or bits, not '" + query.type + "'");
  context.link.Use([&](Session& session) {
    // Also fills query.info, which the table needs to name its rows and to choose the step between
    // them.
    if (!CheckDevice(session, query.device, res, &query.info)) return;
    Json reply;
    std::string message;
    // False means that the tag group could not be built. A row that fails to read does not end up
    // here: the reply still goes out as a good one, with the failure in that row's "error".
    if (!context.table.Read(session, query, &reply, &message)) return ReplyError(res, 400, message);
    ReplyOk(res, reply);
  });
}

// On false the 400 is sent, and words may already hold the values before the bad one, so the
// caller must not use it.
bool TakeWords(const Json& body, httplib::Response& res, std::vector<uint16_t>* words) {
  auto it = body.find("values");
  if (it == body.end() || !it->is_array() || it->empty() || it->size() > static_cast<size_t>(kMaxPoints)) {
    ReplyError(res, 400, "'values' must be a list of 1 to " + std::to_string(kMaxPoints) + " words");
    return false;
  }
  for (const Json& value : *it) {
    // The unsigned test has to come before the signed ones: 18446744073709551615 taken as int64_t
    // would be -1 and pass for a word. A number with a fraction part, even 1.0, is no integer
    // here.
    bool fits = value.is_number_integer() &&
                !(value.is_number_unsigned() && value.get<uint64_t>() > 0xFFFF) &&
                value.get<int64_t>() >= -32768 && value.get<int64_t>() <= 0xFFFF;
    if (!fits) {
      ReplyError(res, 400,
                 "'values' holds " + value.dump() + ", not a 16-bit word (0 to 65535 or -32768 to -1)");
      return false;
    }
    // Both spellings of a word meet here: -1 and 65535 become 0xFFFF, and -32768 becomes 0x8000.
    words->push_back(static_cast<uint16_t>(value.get<int64_t>() & 0xFFFF));
  }
  return true;
}

void Write(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  Json body;
  std::string device;
  std::vector<uint16_t> words;
  // The chain stops at the first step that fails, and that step has sent its own reply, so nothing
  // is added here.
  if (!ParseBody(req, res, &body) || !TakeString(body, "device", res, &device) ||
      !TakeWords(body, res, &words)) {
    return;
  }
  context.link.Use([&](Session& session) {
    DeviceInfo info;
    if (!CheckDevice(session, device, res, &info)) return;
    uint32_t rc =
        Lx36WriteWords(session.client(), device.c_str(), static_cast<int32_t>(words.size()), words.data());
    if (rc != 0) return ReplyResult(res, "DeviceWrite", rc);
    // The words go back as they were written, so a -1 in the request is echoed as 65535.
    ReplyOk(res, {{"device", device}, {"count", words.size()}, {"values", words}});
  });
}

void Bit(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  Json body;
  std::string device;
  if (!ParseBody(req, res, &body) || !TakeString(body, "device", res, &device)) return;
  // An iterator into body, which therefore has to stay alive and unchanged until the lambda has
  // read it. Only a JSON boolean will do: 1 and "true" are refused.
  auto on = body.find("on");
  if (on == body.end() || !on->is_boolean()) return ReplyError(res, 400, "'on' must be true or false");
  context.link.Use([&](Session& session) {
    DeviceInfo info;
    if (!CheckDevice(session, device, res, &info)) return;
    bool set = on->get<bool>();
    uint32_t rc = Lx36SetBit(session.client(), device.c_str(), set ? 1 : 0);
    if (rc != 0) return ReplyResult(res, set ? "BitDeviceON" : "BitDeviceOFF", rc);
    ReplyOk(res, {{"device", device}, {"on", set}});
  });
}

void RandomReadCall(ApiContext& context, const httplib::Request& req, httplib::Response& res) {
  std::vector<std::string> names;
  if (!req.has_param("devices")) return ReplyError(res, 400, "'devices' is missing");
  if (!SplitDeviceList(req.get_param_value("devices"), kMaxRandomDevices, res, &names)) return;
  context.link.Use([&](Session& session) {
    // Runs parallel to names: entry i is the number of words name i yields, which the slicing
    // after the read depends on.
    std::vector<int> valueCounts;
    for (const std::string& name : names) {
      DeviceInfo info;
      // Every name is checked before the read, so one unknown name refuses the request as a whole
      // with a single reply.
      if (!CheckDevice(session, name, res, &info)) return;
      valueCounts.push_back(lx36host::RandomValueCount(info.kind));
    }
    std::vector<uint16_t> values;
    uint32_t rc = RandomRead(session, names, valueCounts, &values);
    if (rc != 0) return ReplyResult(res, "DeviceRandomRead", rc);
    Json devices = Json::array();
    // values is one flat run, and at is where the next device's words begin. With counts of 1, 2
    // and 1 the slices are [0,1), [1,3) and [3,4), so values must hold as many words as the counts
    // add up to.
    size_t at = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      auto first = values.begin() + static_cast<std::ptrdiff_t>(at);
      at += static_cast<size_t>(valueCounts[i]);
      devices.push_back(
          {{"device", names[i]},
           {"values", std::vector<uint16_t>(first, values.begin() + static_cast<std::ptrdiff_t>(at))}});
    }
    ReplyOk(res, {{"devices", std::move(devices)}});
  });
}

}  // namespace

// The handlers keep a reference to context, so it has to outlive their use by the server; base is
// only joined into the paths. The calls that change devices are POST, the reads GET.
void AddDeviceRoutes(httplib::Server& server, ApiContext& context, const std::string& base) {
  server.Get(base + "/read",
             [&context](const httplib::Request& req, httplib::Response& res) { Read(context, req, res); });
  server.Get(base + "/table",
             [&context](const httplib::Request& req, httplib::Response& res) { Table(context, req, res); });
  server.Post(base + "/write",
              [&context](const httplib::Request& req, httplib::Response& res) { Write(context, req, res); });
  server.Post(base + "/bit",
              [&context](const httplib::Request& req, httplib::Response& res) { Bit(context, req, res); });
  server.Get(base + "/random-read", [&context](const httplib::Request& req, httplib::Response& res) {
    RandomReadCall(context, req, res);
  });
}

}  // namespace lx36web
