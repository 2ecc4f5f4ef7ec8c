// Identification and status: identify, status, errors.
#include <cstdio>
#include <cstring>

#include "command.h"
#include "host_names.h"
#include "text_output.h"

namespace lx36ctl {
namespace {

// identify --initial: the unit's own start-up check, which reports only whether the controller
// answered.
int IdentifyInitial(CommandContext& context, Session& session) {
  // No model or type comes back from this call, so success is all there is to print.
  uint32_t rc = session.api().OpenInitial(session.unit(), 0, 0);
  if (rc != 0) return context.OperationFailed("OpenInitial", rc);
  if (context.json()) {
    context.PrintJson(JsonObject().Add("operation", "OpenInitial").Add("endpoint", session.Endpoint()));
  } else {
    std::printf("OpenInitial: the controller at %s%s answers\n", session.Endpoint().c_str(),
                session.embedded() ? " (embedded simulator)" : "");
  }
  return kExitOk;
}

}  // namespace

int RunIdentify(CommandContext& context) {
  // The flag is taken out of the list first; left in, it would count as an unexpected argument on
  // the next line.
  const bool initial = TakeFlag(&context.args(), "--initial");
  // NoArguments gives 0 when the list is empty and otherwise the exit code to return, so bad
  // command lines end before a connection is made.
  if (int bad = NoArguments(context, context.args())) return bad;
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  if (initial) return IdentifyInitial(context, *session);
  uint32_t code = 0;
  // Zeroed so that the text is empty, not random, if the call writes nothing into it.
  char model[32] = {};
  uint32_t rc = session->api().Confirmation(session->unit(), 0, &code, model);
  if (rc != 0) return context.OperationFailed("Confirmation", rc);
  // Ends the text even if the driver filled all 32 bytes; such a model is cut to 31 characters.
  // Both outputs below read it as a C string.
  model[sizeof(model) - 1] = '\0';
  char type[16];
  // At least two digits, so 0x5 becomes 0x05. The largest uint32_t needs ten characters and the
  // terminator, which fit in 16.
  std::snprintf(type, sizeof(type), "0x%02X", code);
  // The JSON carries the type twice, as a number and as hex text, while the table shows just the
  // hex text.
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("cpuType", static_cast<int64_t>(code))
                          .Add("cpuTypeHex", type)
                          .Add("model", std::string(model))
                          .Add("endpoint", session->Endpoint()));
  } else {
    TextTable table({"field", "value"});
    table.AddRow({"model", model});
    table.AddRow({"CPU type", type});
    table.AddRow({"endpoint", session->Endpoint() + (session->embedded() ? " (embedded simulator)" : "")});
    table.Print(stdout);
  }
  return kExitOk;
}

// Reads one status record and prints it as JSON or as a table whose last column names the special
// registers each value is attributed to.
int RunStatus(CommandContext& context) {
  if (int bad = NoArguments(context, context.args())) return bad;
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  StatusInformationRecord record{};
  // Both codes are preset after the record is zeroed, because a plain 0 could be taken for a real
  // state or switch position if the call left the field alone.
  record.stateCode = kUnmappedCode;
  record.switchCode = kUnmappedCode;
  uint32_t rc = session->api().StatusInformationRead(session->unit(), &record);
  if (rc != 0) return context.OperationFailed("StatusInformationRead", rc);
  // The JSON gives the switch code as the plain number, including kUnmappedCode itself; the word
  // "unknown" appears in the table only. A script must compare the number.
  if (context.json()) {
    context.PrintJson(JsonObject()
                          .Add("length", static_cast<int64_t>(record.length))
                          .Add("state", StateName(record.stateCode))
                          .Add("stateCode", static_cast<int64_t>(record.stateCode))
                          .Add("switchCode", static_cast<int64_t>(record.switchCode))
                          .Add("scanSD520", static_cast<int64_t>(record.scanValue520))
                          .Add("scanSD524", static_cast<int64_t>(record.scanValue524))
                          .Add("scanSD526", static_cast<int64_t>(record.scanValue526)));
  } else {
    TextTable table({"field", "value", "from"}, {false, true, false});
    // The name and the raw code are shown together, so a code without a name of its own can still
    // be told apart.
    table.AddRow({"state",
                  std::string(StateName(record.stateCode)) + " (" + std::to_string(record.stateCode) + ")",
                  "SD203"});
    table.AddRow({"switch code",
                  record.switchCode == kUnmappedCode ? "unknown" : std::to_string(record.switchCode),
                  "SD200"});
    table.AddRow({"scan value", std::to_string(record.scanValue520), "SD520/SD521"});
    table.AddRow({"scan value", std::to_string(record.scanValue524), "SD524/SD525"});
    table.AddRow({"scan value", std::to_string(record.scanValue526), "SD526/SD527"});
    table.Print(stdout);
  }
  return kExitOk;
}

// Fetches the error block in one call and prints it word by word. The size the driver reports is
// shown beside the words and does not limit how many are printed.
int RunErrors(CommandContext& context) {
  if (int bad = NoArguments(context, context.args())) return bad;
  Session* session = context.Connect();
  if (session == nullptr) return context.setupExitCode();
  int32_t size = 0;
  // One word for each register from SD0 to SD26. The buffer must keep this length, since the
  // number is not passed to the call, and the heading below has to change with it.
  std::vector<uint16_t> block(27);
  uint32_t rc = session->api().ErrorInformationRead(session->unit(), &size, block.data());
  if (rc != 0) return context.OperationFailed("ErrorInformationRead", rc);
  if (context.json()) {
    context.PrintJson(JsonObject().Add("size", static_cast<int64_t>(size)).Add("values", block));
  } else {
    std::printf("error information SD0..SD26 (%d bytes)\n", static_cast<int>(size));
    // The index in the block is the register number: block[5] is labelled SD5.
    PrintWordTable(
        stdout, "device", [](size_t i) { return "SD" + std::to_string(i); }, block);
  }
  return kExitOk;
}

}  // namespace lx36ctl
