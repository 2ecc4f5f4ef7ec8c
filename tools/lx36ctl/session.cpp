/*
 * Brings up one connection in Start and takes it down in the destructor. Start loads the three
 * libraries, settles the port, creates the port handle, fills the two module records, has a
 * factory build the unit from them and then opens it. The simulator starts before the open record
 * is filled, because the record carries its port. A step that fails returns an exit code with a
 * message and leaves what exists to the destructor, which goes by unit_, opened_ and portHandle_.
 * During transfers the port module reports frames to TraceFrame, which moves the progress bar.
 */
#include "session.h"

#include <cstring>
#include <utility>

#include "exit_codes.h"
#include "lx36cpu/cpu_support.h"
#include "lx36port/port_tcp.h"
#include "result_text.h"

namespace lx36ctl {
namespace {

// Header fields of every request: network 0 and PC number 0xFF address the controller the
// interface module sits in; the monitoring timer is in the controller's units of 250 ms.
constexpr uint8_t kNetworkNo = 0x00, kPcNo = 0xFF;
// 16 units of 250 ms make 4 seconds.
constexpr uint16_t kMonitorTimer = 0x0010;

using Factory = void* (*)(void*, uint32_t, void*);

// A class added to the enum needs its pair of factories here; a value without a case yields null.
Factory FactoryFor(const DriverApi& api, Coding coding, UnitClass unitClass) {
  bool ascii = coding == Coding::kAscii;
  switch (unitClass) {
    case UnitClass::kVora:
      return ascii ? api.CommunicationUNITEtherLX36Vora : api.CommunicationUNITEtherLX36BinaryVora;
    case UnitClass::kTelk:
      return ascii ? api.CommunicationUNITEtherLX36Telk : api.CommunicationUNITEtherLX36BinaryTelk;
    case UnitClass::kNlk60:
      return ascii ? api.CommunicationUNITEtherLX36NLK60 : api.CommunicationUNITEtherLX36BinaryNLK60;
  }
  return nullptr;
}

}  // namespace

Session::Session(GlobalOptions options) : options_(std::move(options)) {}

// Copes with a Start that stopped at any step, as each test skips what was not created. The unit
// goes before the port handle it was built on, and the simulator stops last so that Close still
// has a peer.
Session::~Session() {
  if (unit_ != nullptr) {
    // A failing Close leaves nothing for us to do: the process ends right after.
    if (opened_) api_.Close(unit_);
    api_.DeleteUNIT(unit_);
  }
  if (portHandle_ != nullptr && portDestroy_ != nullptr) portDestroy_(portHandle_);
  simulator_.Stop();
}

// The port reads 0 until Start has chosen it.
std::string Session::Endpoint() const {
  return (embedded() ? std::string("127.0.0.1") : options_.host) + ":" + std::to_string(port_) +
         (options_.udp ? "/udp" : "/tcp");
}

int Session::Start(std::string* message) {
  // The || stops at the first library that fails, so the message takes the first error text in the
  // same order.
  if (!driver_.Load("lx36ether") || !portLibrary_.Load("lx36port") || !cpuLibrary_.Load("lx36cpu")) {
    *message = !driver_.error().empty()        ? driver_.error()
               : !portLibrary_.error().empty() ? portLibrary_.error()
                                               : cpuLibrary_.error();
    return kExitSetup;
  }
  std::string missing;
  if (!ResolveDriverApi(driver_, &api_, &missing)) {
    *message = "the driver " + driver_.path() + " does not export " + missing;
    return kExitSetup;
  }
  auto portCreate = portLibrary_.EntryAs<Lx36PortCreateFn>("Lx36PortCreate");
  // Kept in a member because the destructor needs it long after Start has returned.
  portDestroy_ = portLibrary_.EntryAs<Lx36PortDestroyFn>("Lx36PortDestroy");
  auto portSetTrace = portLibrary_.EntryAs<Lx36PortSetTraceFn>("Lx36PortSetTrace");
  if (portCreate == nullptr || portDestroy_ == nullptr || portSetTrace == nullptr) {
    *message = "the port module " + portLibrary_.path() + " lacks its host helpers";
    return kExitSetup;
  }

  if (embedded()) {
    std::string error;
    if (!simulator_.Start(options_.coding, options_.udp, options_.port, &error)) {
      *message = "cannot start the embedded simulator: " + error;
      return kExitSetup;
    }
    // Read back from the simulator, so that the open record and Endpoint name the port it reports.
    port_ = simulator_.port();
  } else {
    port_ = options_.port != 0 ? options_.port : LX36PORT_DEFAULT_PORT;
  }

  portHandle_ = portCreate();
  if (portHandle_ == nullptr) {
    *message = "the port module could not create a port handle";
    return kExitSetup;
  }
  // Set before Open. The handle keeps this session's address as its context, so the session must
  // stay where it is; with copying deleted it cannot be moved either.
  portSetTrace(portHandle_, &Session::TraceFrame, this);
  // Slot 0 holds the library handle and slot 1 the instance. The CPU module gets no instance: its
  // slot 1 stays zero, and ConvertDevice passes it on like that.
  portModule_.slot[0] = portLibrary_.handle();
  portModule_.slot[1] = portHandle_;
  cpuModule_.slot[0] = cpuLibrary_.handle();

  Factory factory = FactoryFor(api_, options_.coding, options_.unitClass);
  // Both records are members, so they live as long as the unit built from them.
  unit_ = factory(&cpuModule_, 0, &portModule_);
  if (unit_ == nullptr) {
    *message = "the driver could not create the unit";
    return kExitSetup;
  }
  progress_.Attach(&api_, unit_);

  openRecord_[LX36_OPEN_NETWORK_NO] = kNetworkNo;
  openRecord_[LX36_OPEN_PC_NO] = kPcNo;
  // Low byte first: 0x0010 is stored as 0x10, 0x00.
  openRecord_[LX36_OPEN_MONITOR_TIMER] = static_cast<uint8_t>(kMonitorTimer & 0xFF);
  openRecord_[LX36_OPEN_MONITOR_TIMER + 1] = static_cast<uint8_t>(kMonitorTimer >> 8);
  Lx36PortRecordSet(openRecord_, embedded() ? "127.0.0.1" : options_.host.c_str(), port_,
                    options_.udp ? LX36PORT_PROTOCOL_UDP : LX36PORT_PROTOCOL_TCP,
                    options_.coding == Coding::kAscii ? LX36PORT_FRAMING_ASCII : LX36PORT_FRAMING_BINARY,
                    options_.timeoutMs, options_.timeoutMs, options_.trace ? LX36PORT_FLAG_TRACE : 0u);
  uint32_t rc = api_.Open(unit_, openRecord_);
  if (rc != 0) {
    *message = "cannot open the unit to " + Endpoint() + ": " + ResultSentence(rc);
    // A unit whose Open failed may still hold an open port.
    opened_ = true;
    int exitCode = ExitCodeForResult(rc);
    // No request of the command itself has gone out yet, so a refusal at this point counts as a
    // communication failure; other exit codes pass unchanged.
    return exitCode == kExitRequestRefused ? kExitCommunication : exitCode;
  }
  opened_ = true;
  return kExitOk;
}

// Needs the CPU library that Start loads. The results land in locals first, so info keeps its old
// contents when the name is refused.
bool Session::ConvertDevice(const std::string& name, DeviceInfo* info) const {
  auto convert = cpuLibrary_.EntryAs<Lx36CpuDeviceConvertFn>("DeviceConvert");
  if (convert == nullptr) return false;
  CString nameText(name.c_str());
  CString code;
  int32_t number = 0;
  uint32_t kind = 0;
  uint32_t radix = 0;
  DeviceConvertRecord record{&nameText, &code, &number, &kind, &radix};
  if (convert(cpuModule_.slot[1], &record) != 0) return false;
  info->code = code.c_str();
  info->number = number;
  info->kind = kind;
  info->radix = radix;
  return true;
}

// Runs with the context given to portSetTrace. Received frames are ignored, so the bar counts a
// request once.
void Session::TraceFrame(void* context, int32_t direction, const uint8_t*, int32_t) {
  if (direction == LX36PORT_TRACE_SENT) static_cast<Session*>(context)->progress_.OnFrameSent();
}

}  // namespace lx36ctl
