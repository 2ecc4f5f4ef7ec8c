// Device access: read, write, random-read, random-write, bit-on, bit-off.
#include <cstdio>

#include "command.h"
#include "device_runs.h"
#include "host_names.h"
#include "lx36ether/lx36ether.h"
#include "text_output.h"

namespace lx36ctl {

int RunRead(CommandContext& context) {
  auto& args = context.args();
  if (args.size() != 2) return context.UsageError("needs a device and a word count");
  int64_t count;
  if (!ParseRunCount(args[1], &count)) {
    return context.UsageError("the count must be 1 to " + std::to_string(kMaxRunWords) + ", not '" + args[1] +
                              "'");
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();

  CString name(args[0].c_str());
  std::vector<uint16_t> values(static_cast<size_t>(count));
  int32_t countOut = 0;
  session->progress().Begin("read " + args[0], values.size() * 2);
  uint32_t rc = session->api().DeviceRead(session->unit(), &name, static_cast<int32_t>(count), &countOut,
                                          values.data());
  session->progress().End();
  if (rc != 0) return context.OperationFailed("DeviceRead", rc, args[0]);

  if (context.json()) {
    context.PrintJson(JsonObject().Add("device", args[0]).Add("count", count).Add("values", values));
  } else {
    PrintRun(stdout, RunLabels(*session, args[0]), values);
  }
  return kExitOk;
}

int RunWrite(CommandContext& context) {
  auto& args = context.args();
  if (args.size() < 2) return context.UsageError("needs a device and at least one value");
  std::vector<uint16_t> values;
  std::string bad;
  if (!ParseWords(args, 1, &values, &bad)) {
    return context.UsageError("'" + bad + "' is not a 16-bit value (0 to 65535, -32768 to -1, or 0x...)");
  }
  if (values.size() > static_cast<size_t>(kMaxRunWords)) return context.UsageError("too many values");
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();

  CString name(args[0].c_str());
  int32_t countOut = 0;
  session->progress().Begin("write " + args[0], values.size() * 2);
  uint32_t rc = session->api().DeviceWrite(session->unit(), &name, static_cast<int32_t>(values.size()),
                                           &countOut, values.data());
  session->progress().End();
  if (rc != 0) return context.OperationFailed("DeviceWrite", rc, args[0]);

  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("device", args[0])
                          .Add("count", static_cast<int64_t>(values.size()))
                          .Add("values", values));
  } else {
    std::printf("wrote %zu word%s to %s\n", values.size(), values.size() == 1 ? "" : "s",
                RunText(RunLabels(*session, args[0]), values.size()).c_str());
  }
  return kExitOk;
}

namespace {

// Every name takes one value, except a digit-specified device of 5 to 8 digits (K8M0), which
// takes two: the low 16 bits, then the rest.
std::vector<int> RandomValueCounts(Session& session, const std::vector<std::string>& names) {
  // The counts stay parallel to the names. A name that does not convert still counts as one value
  // and goes on to the driver call. For D100 and K8M0 the result is 1, 2.
  std::vector<int> counts;
  for (const std::string& name : names) {
    DeviceInfo info;
    counts.push_back(session.ConvertDevice(name, &info) ? RandomValueCount(info.kind) : 1);
  }
  return counts;
}

// Puts the names into one contiguous array in their given order, as the random calls take a
// pointer to the first string and a count. The caller must keep the vector alive during the call.
std::vector<CString> HostStrings(const std::vector<std::string>& names) {
  std::vector<CString> strings;
  strings.reserve(names.size());
  for (const std::string& name : names) strings.emplace_back(name.c_str());
  return strings;
}

}  // namespace

int RunRandomRead(CommandContext& context) {
  std::vector<std::string> names = context.args();
  if (names.empty()) return context.UsageError("needs at least one device");
  if (names.size() > 4096) return context.UsageError("at most 4096 devices");
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();

  std::vector<int> valueCounts = RandomValueCounts(*session, names);
  size_t total = 0;
  for (int n : valueCounts) total += static_cast<size_t>(n);
  std::vector<CString> strings = HostStrings(names);
  std::vector<uint16_t> values(total);
  // The driver passes the last three arguments through unexamined; a zeroed pair as the
  // controller check itself uses.
  int32_t zeros[2] = {0, 0};
  session->progress().Begin("random-read");
  uint32_t rc = session->api().DeviceRandomRead(
      session->unit(), strings.data(), static_cast<int32_t>(strings.size()), 0,
      reinterpret_cast<intptr_t>(&zeros[0]), reinterpret_cast<intptr_t>(&zeros[1]), values.data());
  session->progress().End();
  if (rc != 0) return context.OperationFailed("DeviceRandomRead", rc);

  if (context.json()) {
    std::vector<JsonObject> devices;
    size_t at = 0;
    for (size_t i = 0; i < names.size(); ++i) {
      std::vector<uint16_t> own(values.begin() + static_cast<std::ptrdiff_t>(at),
                                values.begin() + static_cast<std::ptrdiff_t>(at + valueCounts[i]));
      at += static_cast<size_t>(valueCounts[i]);
      devices.push_back(JsonObject().Add("device", names[i]).Add("values", own));
    }
    context.PrintJson(JsonObject().Add("devices", names).Add("values", values).Add("points", devices));
    return kExitOk;
  }
  TextTable table({"device", "hex", "unsigned"}, {false, false, true});
  size_t at = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (valueCounts[i] == 2) {
      uint32_t both = DoubleWordJoin(values[at], values[at + 1]);
      char hex[16];
      std::snprintf(hex, sizeof(hex), "0x%08X", both);
      table.AddRow({names[i], hex, std::to_string(both)});
    } else {
      table.AddRow({names[i], HexWord(values[at]), std::to_string(values[at])});
    }
    at += static_cast<size_t>(valueCounts[i]);
  }
  table.Print(stdout);
  return kExitOk;
}

int RunRandomWrite(CommandContext& context) {
  const std::vector<std::string>& pairs = context.args();
  if (pairs.empty()) return context.UsageError("needs at least one DEVICE=VALUE");
  if (pairs.size() > 4096) return context.UsageError("at most 4096 devices");
  std::vector<std::string> names;
  std::vector<int64_t> numbers;
  for (const std::string& pair : pairs) {
    size_t eq = pair.find('=');
    int64_t number;
    if (eq == std::string::npos || eq == 0 ||
        !ParseInteger(pair.substr(eq + 1), -2147483648LL, 0xFFFFFFFFLL, &number)) {
      return context.UsageError("'" + pair + "' is not DEVICE=VALUE");
    }
    names.push_back(pair.substr(0, eq));
    numbers.push_back(number);
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();

  std::vector<int> valueCounts = RandomValueCounts(*session, names);
  std::vector<uint16_t> values;
  for (size_t i = 0; i < names.size(); ++i) {
    auto bits = static_cast<uint32_t>(numbers[i]);
    if (valueCounts[i] == 1 && (numbers[i] > 0xFFFF || numbers[i] < -32768)) {
      return context.UsageError("the value of " + names[i] + " does not fit 16 bits");
    }
    values.push_back(DoubleWordLow(bits));
    if (valueCounts[i] == 2) values.push_back(DoubleWordHigh(bits));
  }
  std::vector<CString> strings = HostStrings(names);
  session->progress().Begin("random-write");
  uint32_t rc = session->api().DeviceRandomWrite(session->unit(), strings.data(),
                                                 static_cast<int32_t>(strings.size()), values.data());
  session->progress().End();
  if (rc != 0) return context.OperationFailed("DeviceRandomWrite", rc);
  if (context.json()) {
    context.PrintJson(JsonObject().Add("devices", names).Add("values", values));
  } else {
    std::printf("wrote %zu device%s\n", names.size(), names.size() == 1 ? "" : "s");
  }
  return kExitOk;
}

namespace {

// Makes one driver call per device, in the order given, unlike the random calls, which pass all
// names at once.
int RunBits(CommandContext& context, bool on) {
  const std::vector<std::string> names = context.args();
  if (names.empty()) return context.UsageError("needs at least one device");
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  const char* operation = on ? "BitDeviceON" : "BitDeviceOFF";
  for (const std::string& name : names) {
    CString text(name.c_str());
    uint32_t rc = on ? session->api().BitDeviceON(session->unit(), &text)
                     : session->api().BitDeviceOFF(session->unit(), &text);
    // The first failure ends the loop. Devices before it have already been switched and are not
    // switched back; the name in the message shows how far the run got.
    if (rc != 0) return context.OperationFailed(std::string(operation) + " " + name, rc);
  }
  if (context.json()) {
    context.PrintJson(JsonObject().Add("devices", names).Add("state", on ? "on" : "off"));
  } else {
    for (const std::string& name : names) std::printf("%s %s\n", name.c_str(), on ? "on" : "off");
  }
  return kExitOk;
}

}  // namespace

int RunBitOn(CommandContext& context) { return RunBits(context, true); }
int RunBitOff(CommandContext& context) { return RunBits(context, false); }

}  // namespace lx36ctl
