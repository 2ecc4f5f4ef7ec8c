#include "test_rig.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "lx36sim/device_table.h"

namespace lx36sim {
namespace {

using nlohmann::json;

// Succeeds only if the whole text is a number no greater than most; *value is untouched otherwise.
// With base 0 the prefix decides: "0x100" gives 256 and "100" gives 100.
bool ParseUnsigned(const std::string& text, int base, uint64_t most, uint64_t* value) {
  // strtoull accepts a minus sign and wraps the value around, so "-1" would become a huge positive
  // number.
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  char* end = nullptr;
  // strtoull reports overflow only through errno and never clears it, so a stale value would fail
  // a good number.
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), &end, base);
  if (errno != 0 || end != text.c_str() + text.size() || v > most) return false;
  *value = v;
  return true;
}

// Takes a single number or an array, so 7 and [7] are equal. *ok is only ever cleared, never set,
// which lets callers carry an earlier failure through. Negative numbers, fractions, strings and
// true or false are refused, as only JSON's non-negative integers count as unsigned.
std::vector<uint64_t> Values(const json& value, uint64_t most, bool* ok) {
  std::vector<uint64_t> out;
  const json list = value.is_array() ? value : json::array({value});
  for (const json& v : list) {
    if (!v.is_number_unsigned() || v.get<uint64_t>() > most) {
      *ok = false;
      return {};
    }
    out.push_back(v.get<uint64_t>());
  }
  return out;
}

bool LoadDevices(const json& devices, Model& model, std::string* error) {
  for (const auto& [name, value] : devices.items()) {
    const DeviceEntry* device = nullptr;
    uint32_t number = 0;
    if (!SplitDevice(name, &device, &number)) {
      *error = "not a device name: " + name;
      return false;
    }
    bool ok = true;
    std::vector<uint64_t> values = Values(value, device->bit ? 1 : 0xFFFF, &ok);
    if (!ok || !Model::InRange(*device, number, values.size())) {
      *error = "values for " + name + " out of range (words 0 to 65535, bits 0 or 1, within the device)";
      return false;
    }
    for (size_t i = 0; i < values.size(); ++i) {
      uint32_t at = number + static_cast<uint32_t>(i);
      if (device->bit) {
        model.WriteBit(*device, at, values[i] != 0);
      } else {
        model.WriteWord(*device, at, static_cast<uint16_t>(values[i]));
      }
    }
  }
  return true;
}

bool LoadBuffer(const json& buffer, Model& model, std::string* error) {
  for (const auto& [key, value] : buffer.items()) {
    uint64_t address = 0;
    // A bad key does not skip Values, but ok stays false and the loop below writes nothing.
    bool ok = ParseUnsigned(key, 0, 0xFFFFFFFF, &address);
    std::vector<uint64_t> values = Values(value, 0xFFFF, &ok);
    for (size_t i = 0; ok && i < values.size(); ++i) {
      // The model judges each address as it is written, so a run refused halfway keeps the words
      // already stored.
      ok = model.SetBufferWord(static_cast<uint32_t>(address + i), static_cast<uint16_t>(values[i]));
    }
    if (!ok) {
      *error = "buffer memory at " + key + ": an address or word out of range";
      return false;
    }
  }
  return true;
}

bool LoadModules(const json& modules, Model& model, std::string* error) {
  for (const auto& [moduleKey, areas] : modules.items()) {
    uint64_t module = 0;
    bool ok = ParseUnsigned(moduleKey, 0, 0xFFFF, &module) && areas.is_object();
    const json empty = json::object();
    // items() refers to the object it walks, so the stand-by empty object is a named local that
    // outlives the loop. Areas that are not an object are thus never iterated.
    for (const auto& [key, value] : (ok ? areas : empty).items()) {
      uint64_t address = 0;
      // After a failure the remaining keys are still visited, but this test and the loop condition
      // below keep them from writing.
      ok = ok && ParseUnsigned(key, 0, 0xFFFFFFFF, &address);
      std::vector<uint64_t> bytes = Values(value, 0xFF, &ok);
      for (size_t i = 0; ok && i < bytes.size(); ++i) {
        ok = model.SetModuleByte(static_cast<uint16_t>(module), static_cast<uint32_t>(address + i),
                                 static_cast<uint8_t>(bytes[i]));
      }
    }
    if (!ok) {
      *error = "module " + moduleKey + ": a module number, address or byte out of range";
      return false;
    }
  }
  return true;
}

// Appends one byte for each pair of digits, so "00FF" gives 0x00 and 0xFF; an odd length is
// refused. On failure *bytes may hold the pairs read so far.
bool HexBytes(const std::string& hex, std::vector<uint8_t>* bytes) {
  if (hex.size() % 2 != 0) return false;
  for (size_t i = 0; i < hex.size(); i += 2) {
    uint64_t v = 0;
    if (!ParseUnsigned(hex.substr(i, 2), 16, 0xFF, &v)) return false;
    bytes->push_back(static_cast<uint8_t>(v));
  }
  return true;
}

bool LoadDrives(const json& drives, FileSystem& files, std::string* error) {
  for (const auto& [driveKey, entries] : drives.items()) {
    uint64_t drive = 0;
    if (!ParseUnsigned(driveKey, 10, kDriveCount - 1, &drive) || !entries.is_object()) {
      *error = "drive " + driveKey + ": drives are 0 to 4, each an object of files";
      return false;
    }
    for (const auto& [name, content] : entries.items()) {
      std::vector<uint8_t> data;
      if (content.is_string()) {
        const auto& text = content.get_ref<const std::string&>();
        // The string's bytes are stored as they are, with no terminator and no line-end
        // conversion.
        data.assign(text.begin(), text.end());
      } else if (!content.is_object() || !content.contains("hex") || !content["hex"].is_string() ||
                 !HexBytes(content["hex"].get<std::string>(), &data)) {
        *error = "file " + name + R"(: its content is a text or {"hex": "..."})";
        return false;
      }
      if (files.drive(static_cast<int>(drive)).Put(name, data) == nullptr) {
        *error = "file " + name;
        *error += " cannot be stored on drive " + driveKey;
        return false;
      }
    }
  }
  return true;
}

// Chains through *ok: after an earlier failure nothing is parsed and the result is 0, so one test
// of ok at the end covers several fields.
uint16_t HexCode(const std::string& text, bool* ok) {
  uint64_t v = 0;
  *ok = *ok && ParseUnsigned(text, 16, 0xFFFF, &v);
  return static_cast<uint16_t>(v);
}

std::vector<std::string> Fields(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, ':')) fields.push_back(field);
  return fields;
}

std::string TimeNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part below a second: 1234567 ms gives 567.
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
#if defined(_WIN32)
  // The two platforms take the arguments in opposite order. Both fill the caller's struct, not the
  // shared one that localtime uses.
  localtime_s(&parts, &seconds);
#else
  localtime_r(&seconds, &parts);
#endif
  char text[40];
  std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &parts);
  char full[48];
  std::snprintf(full, sizeof(full), "%s.%03d", text, static_cast<int>(millis));
  return full;
}

// A fault's repeat count: 1 or more, or -1 for until cleared.
int FaultTimes(const std::string& field, bool* ok) {
  if (field == "-1") return -1;
  uint64_t times = 0;
  *ok = *ok && ParseUnsigned(field, 10, 0x7FFFFFFF, &times) && times >= 1;
  return static_cast<int>(times);
}

}  // namespace

bool SplitDevice(const std::string& name, const DeviceEntry** device, uint32_t* number) {
  for (size_t length : {size_t{2}, size_t{1}}) {
    if (name.size() <= length) continue;
    const DeviceEntry* d = FindDevice(name.substr(0, length));
    uint64_t n = 0;
    if (d != nullptr && ParseUnsigned(name.substr(length), d->radix, 0xFFFFFFFF, &n)) {
      *device = d;
      *number = static_cast<uint32_t>(n);
      return true;
    }
  }
  return false;
}

bool PreloadFile(const std::string& path, Controller& controller, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  // The last argument turns exceptions off; a syntax error comes back as a discarded value, tested
  // next.
  json root = json::parse(in, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    *error = path + " is not a JSON object";
    return false;
  }
  Model& model = controller.model();
  for (const auto& [key, value] : root.items()) {
    bool ok = value.is_object();
    if (ok && key == "devices") {
      ok = LoadDevices(value, model, error);
    } else if (ok && key == "buffer") {
      ok = LoadBuffer(value, model, error);
    } else if (ok && key == "modules") {
      ok = LoadModules(value, model, error);
    } else if (ok && key == "drives") {
      ok = LoadDrives(value, model.files(), error);
    } else {
      *error = "unknown or malformed section \"" + key + "\" (devices, buffer, modules, drives)";
      ok = false;
    }
    if (!ok) {
      *error = path + ": " + *error;
      return false;
    }
  }
  return true;
}

bool ArmFault(const std::string& text, Faults& faults, std::string* error) {
  std::vector<std::string> f = Fields(text);
  bool ok = !f.empty();
  uint64_t a = 0;
  uint64_t b = 1;
  const std::string kind = ok ? f[0] : "";
  if (kind == "end" && (f.size() == 2 || f.size() == 3)) {
    ok = ParseUnsigned(f[1], 10, 0x7FFFFFFF, &a) && a >= 1;
    uint16_t code = f.size() == 3 ? HexCode(f[2], &ok) : uint16_t{kEndInjected};
    if (ok) faults.EndCodeOnRequest(static_cast<int>(a), code);
  } else if (kind == "command" && f.size() >= 2 && f.size() <= 4) {
    uint16_t command = HexCode(f[1], &ok);
    uint16_t code = f.size() >= 3 ? HexCode(f[2], &ok) : uint16_t{kEndInjected};
    const int times = f.size() == 4 ? FaultTimes(f[3], &ok) : 1;
    if (ok) faults.EndCodeOnCommand(command, code, times);
  } else if (kind == "drop" && f.size() <= 2) {
    ok = f.size() == 1 || (ParseUnsigned(f[1], 10, 0x7FFFFFFF, &b) && b >= 1);
    if (ok) faults.DropNext(static_cast<int>(b));
  } else if (kind == "truncate" && f.size() == 2) {
    ok = ParseUnsigned(f[1], 10, 0xFFFFFFFF, &a);
    if (ok) faults.TruncateNext(static_cast<size_t>(a));
  } else if (kind == "grow" && (f.size() == 2 || f.size() == 3)) {
    ok = ParseUnsigned(f[1], 10, 0x7FFFFFFF, &a) && a >= 1;
    const int times = f.size() == 3 ? FaultTimes(f[2], &ok) : 1;
    if (ok) faults.GrowAfterNextSearch(static_cast<uint32_t>(a), times);
  } else if (kind == "delay" && (f.size() == 2 || f.size() == 3)) {
    ok = ParseUnsigned(f[1], 10, 3600000, &a) &&
         (f.size() == 2 || (ParseUnsigned(f[2], 10, 0x7FFFFFFF, &b) && b >= 1));
    if (ok) faults.DelayNext(std::chrono::milliseconds(a), static_cast<int>(b));
  } else {
    ok = false;
  }
  if (!ok)
    *error = "not a fault: " + text +
             " (end:N[:CODE], command:CMD[:CODE[:TIMES]], drop[:COUNT], "
             "truncate:BYTES, delay:MS[:COUNT], grow:BYTES[:TIMES])";
  return ok;
}

std::string RequestLogLine(const RequestRecord& record, bool json) {
  char command[16];
  std::snprintf(command, sizeof(command), "%04X/%04X", record.command, record.subcommand);
  char endCode[8];
  std::snprintf(endCode, sizeof(endCode), "%04X", record.endCode);
  std::string device;
  uint32_t count = 0;
  if (!record.devices.empty()) {
    const DevicePoint& first = record.devices.front();
    std::string code = first.code;
    if (!code.empty() && code.back() == '*') code.pop_back();
    const DeviceEntry* entry = FindDevice(first.code);
    char number[16];
    std::snprintf(number, sizeof(number), entry != nullptr && entry->radix == 16 ? "%X" : "%u", first.number);
    device = code + number;
    for (const DevicePoint& point : record.devices) count += point.count;
  }
  if (json) {
    nlohmann::json line{{"time", TimeNow()},
                        {"command", record.headerValid ? command : "invalid"},
                        {"device", device},
                        {"count", count},
                        {"points", record.devices.size()},
                        {"endCode", endCode}};
    return line.dump();
  }
  return TimeNow() + " " + (record.headerValid ? command : "invalid") + " " +
         (device.empty() ? "-" : device) + " " + std::to_string(count) + " " + endCode;
}

}  // namespace lx36sim
