// check: the driver's view of a device name and a point count (DeviceCheck). The CPU-support
// module fills the record; the driver checks file register ranges and turns the kind into the
// access class the operations use.
#include <cstdio>

#include "command.h"
#include "device_runs.h"
#include "host_names.h"
#include "text_output.h"

namespace lx36ctl {
namespace {

// The access classes DeviceCheck reports: bit and word as the module's kinds, and a
// digit-specified device of 5 digits or more as a double word.
constexpr uint32_t kAccessDoubleWord = 3;

const char* AccessName(uint32_t kind) {
  switch (kind) {
    case DeviceKindBit:
      return "bit";
    case DeviceKindWord:
      return "word";
    case kAccessDoubleWord:
      return "double word";
    default:
      return "other";
  }
}

}  // namespace

int RunCheck(CommandContext& context) {
  auto& args = context.args();
  if (args.empty() || args.size() > 2)
    return context.UsageError("needs a device and, if wanted, a point count");
  int64_t points = 1;
  if (args.size() == 2 && !ParseRunCount(args[1], &points)) {
    return context.UsageError("the point count must be 1 to " + std::to_string(kMaxRunWords) + ", not '" +
                              args[1] + "'");
  }
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();

  DeviceCheckRecord record{args[0].c_str(), static_cast<int32_t>(points), 0, 0, 0, 0};
  uint32_t rc = session->api().DeviceCheck(session->unit(), &record);
  if (rc != 0) return context.OperationFailed("DeviceCheck", rc);

  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("device", args[0])
                          .Add("name", std::string(record.name.c_str()))
                          .Add("pointCount", static_cast<int64_t>(record.pointCount))
                          .Add("moduleField8", static_cast<int64_t>(record.moduleField8))
                          .Add("moduleField12", static_cast<int64_t>(record.moduleField12))
                          .Add("number", static_cast<int64_t>(record.number))
                          .Add("kind", static_cast<int64_t>(record.kind))
                          .Add("kindHex", Hex32(record.kind))
                          .Add("access", AccessName(record.kind)));
    return kExitOk;
  }
  std::printf("%s: number %d, kind %s (%s)\n", args[0].c_str(), static_cast<int>(record.number),
              Hex32(record.kind).c_str(), AccessName(record.kind));
  TextTable table({"field", "value"});
  table.AddRow({"name", record.name.c_str()});
  table.AddRow({"pointCount", std::to_string(record.pointCount)});
  table.AddRow({"moduleField8", std::to_string(record.moduleField8)});
  table.AddRow({"moduleField12", std::to_string(record.moduleField12)});
  table.AddRow({"number", std::to_string(record.number)});
  table.AddRow({"kind", Hex32(record.kind)});
  table.Print(stdout);
  return kExitOk;
}

}  // namespace lx36ctl
