#include "lx36host/session.h"

#include <cstring>
#include <utility>

#include "lx36cpu/cpu_support.h"
#include "lx36host/exit_codes.h"
#include "lx36host/keyword_sources.h"
#include "lx36host/result_text.h"
#include "lx36port/port_tcp.h"

namespace lx36host {
namespace {

// The client's own codes say the set-up failed (a module, an entry, memory), not the exchange.
bool IsSetupFailure(uint32_t code) { return (code & 0xFFFF0000u) == 0x01920000u; }

int32_t ClassOption(UnitClass unitClass) {
  switch (unitClass) {
    case UnitClass::kVora:
      return LX36_CLASS_VORA;
    case UnitClass::kNlk60:
      return LX36_CLASS_NLK60;
    case UnitClass::kTelk:
      break;
  }
  return LX36_CLASS_TELK;
}

}  // namespace

Session::Session(GlobalOptions options) : options_(std::move(options)) {}

Session::~Session() {
  Lx36Close(client_);
  simulator_.Stop();
}

std::string Session::Endpoint() const {
  return TargetHost(options_) + ":" + std::to_string(port_) + (options_.udp ? "/udp" : "/tcp");
}

int Session::Start(std::string* message, uint32_t* result) {
  uint32_t unused = 0;
  if (result == nullptr) result = &unused;
  *result = 0;
  if (embedded()) {
    std::string error;
    if (!simulator_.Start(options_.coding, options_.udp, 0, &error)) {
      *message = "cannot start the embedded simulator: " + error;
      return kExitSetup;
    }
    port_ = simulator_.port();
  } else {
    port_ = options_.port != 0 ? options_.port : LX36PORT_DEFAULT_PORT;
  }

  const std::string host = TargetHost(options_);
  Lx36Options open;
  Lx36OptionsInit(&open);
  open.host = host.c_str();
  open.port = port_;
  open.transport = options_.udp ? LX36_TRANSPORT_UDP : LX36_TRANSPORT_TCP;
  open.coding = options_.coding == Coding::kAscii ? LX36_CODING_ASCII : LX36_CODING_BINARY;
  open.unitClass = ClassOption(options_.unitClass);
  open.connectTimeoutMs = options_.timeoutMs;
  open.responseTimeoutMs = options_.timeoutMs;
  open.trace = options_.trace ? 1 : 0;
  // One command, one attempt: a script that wants retries runs lx36ctl again.
  open.retries = 0;
  open.traceFn = &Session::TraceFrame;
  open.traceContext = this;
  // Keywords the unit holds stay out of core files.
  open.noCoreDump = options_.noCoreDump || KeywordsMayLoad(options_) ? 1 : 0;
  uint32_t rc = Lx36OpenWith(&open, &client_);
  if (rc != 0) {
    *result = rc;
    if (IsSetupFailure(rc)) {
      *message = Lx36OpenMessage();
      return kExitSetup;
    }
    *message = "cannot open the unit to " + Endpoint() + ": " + ResultSentence(rc);
    int exitCode = ExitCodeForResult(rc);
    return exitCode == kExitRequestRefused ? kExitCommunication : exitCode;
  }
  const char* missing = nullptr;
  auto lookup = [this](const char* name) { return Lx36Entry(client_, LX36_MODULE_DRIVER, name); };
  if (!lx36client::ResolveDriverApi(lookup, &api_, &missing)) {
    *message = std::string("the driver ") + Lx36ModulePath(client_, LX36_MODULE_DRIVER) +
               " does not export " + missing;
    return kExitSetup;
  }
  unit_ = Lx36Unit(client_);
  progress_.Attach(client_);
  return kExitOk;
}

bool Session::ConvertDevice(const std::string& name, DeviceInfo* info) const {
  auto convert =
      reinterpret_cast<Lx36CpuDeviceConvertFn>(Lx36Entry(client_, LX36_MODULE_CPU, "DeviceConvert"));
  if (convert == nullptr) return false;
  CString nameText(name.c_str());
  CString code;
  int32_t number = 0;
  uint32_t kind = 0;
  uint32_t radix = 0;
  DeviceConvertRecord record{&nameText, &code, &number, &kind, &radix};
  // The reference module does not use its handle (CpuModule slot 1).
  if (convert(nullptr, &record) != 0) return false;
  info->code = code.c_str();
  info->number = number;
  info->kind = kind;
  info->radix = radix;
  return true;
}

void Session::TraceFrame(void* context, int32_t direction, const uint8_t*, int32_t length) {
  auto* session = static_cast<Session*>(context);
  if (direction == LX36PORT_TRACE_RECEIVED) ++session->framesReceived_;
  session->progress_.OnFrame(direction == LX36PORT_TRACE_SENT, length);
}

}  // namespace lx36host
