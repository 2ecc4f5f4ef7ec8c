#include "connection.h"

#include <algorithm>
#include <chrono>

#include "lx36port/port_tcp.h"

namespace lx36client {
namespace {

using Factory = void* (*)(void*, uint32_t, void*);

// Start calls the returned factory without a null check, so OptionsValid has to refuse every class
// that would reach the default branch. A class added to one of the two must be added to the other.
Factory FactoryFor(const DriverApi& api, int32_t coding, int32_t unitClass) {
  bool ascii = coding == LX36_CODING_ASCII;
  switch (unitClass) {
    case LX36_CLASS_VORA:
      return ascii ? api.CommunicationUNITEtherLX36Vora : api.CommunicationUNITEtherLX36BinaryVora;
    case LX36_CLASS_TELK:
      return ascii ? api.CommunicationUNITEtherLX36Telk : api.CommunicationUNITEtherLX36BinaryTelk;
    case LX36_CLASS_NLK60:
      return ascii ? api.CommunicationUNITEtherLX36NLK60 : api.CommunicationUNITEtherLX36BinaryNLK60;
    default:
      return nullptr;
  }
}

bool OptionsValid(const Lx36Options& o) {
  return (o.transport == LX36_TRANSPORT_TCP || o.transport == LX36_TRANSPORT_UDP) &&
         (o.coding == LX36_CODING_ASCII || o.coding == LX36_CODING_BINARY) &&
         (o.unitClass == LX36_CLASS_TELK || o.unitClass == LX36_CLASS_VORA ||
          o.unitClass == LX36_CLASS_NLK60) &&
         o.retries >= 0 &&
         (o.host == nullptr || std::char_traits<char>::length(o.host) < LX36PORT_REC_ADDRESS_SIZE);
}

}  // namespace

// The list decides two things: which failed opens EnsureOpen tries again, and after which results
// Run closes the unit. A code left out is returned at once and leaves an open connection open.
bool IsTransportFailure(uint32_t code) {
  switch (code) {
    case PortNotOpen:
    case PortAddressInvalid:
    case PortConnectRefused:
    case PortConnectTimeout:
    case PortSendFailed:
    case PortPeerClosed:
    case PortResponseTimeout:
    case PortResponseTooLong:
    case PortFrameMalformed:
    case PortSocketError:
      return true;
    default:
      return false;
  }
}

Connection::~Connection() {
  // The unit goes before the port handle, because it was created with the port record that holds
  // this handle. The null checks serve a Start that failed before either existed.
  if (unit_ != nullptr) {
    if (open_) api_.Close(unit_);
    api_.DeleteUNIT(unit_);
  }
  if (portHandle_ != nullptr && portDestroy_ != nullptr) portDestroy_(portHandle_);
}

// Any number other than the port's or the CPU's selects the driver, so the result is always a
// valid reference.
const ModuleLibrary& Connection::module(int32_t which) const {
  if (which == LX36_MODULE_PORT) return portLibrary_;
  if (which == LX36_MODULE_CPU) return cpuLibrary_;
  return driver_;
}

uint32_t Connection::Load(const Lx36Options& options, std::string* message) {
  std::vector<std::string> folders = ModuleFolders(options.moduleDir != nullptr ? options.moduleDir : "");
  for (auto* library : {&driver_, &portLibrary_, &cpuLibrary_}) {
    const char* name = library == &driver_ ? "lx36ether" : library == &portLibrary_ ? "lx36port" : "lx36cpu";
    if (!library->Load(name, folders)) {
      *message = library->error();
      return ClientModuleMissing;
    }
  }
  const char* missing = nullptr;
  if (!ResolveDriverApi([this](const char* name) { return driver_.Entry(name); }, &api_, &missing)) {
    *message = "the driver " + driver_.path() + " does not export " + missing;
    return ClientEntryMissing;
  }
  auto portCreate = portLibrary_.EntryAs<Lx36PortCreateFn>("Lx36PortCreate");
  auto portSetTrace = portLibrary_.EntryAs<Lx36PortSetTraceFn>("Lx36PortSetTrace");
  portDestroy_ = portLibrary_.EntryAs<Lx36PortDestroyFn>("Lx36PortDestroy");
  portCancel_ = portLibrary_.EntryAs<uint32_t (*)(void*, int32_t)>("Cancel");
  if (portCreate == nullptr || portSetTrace == nullptr || portDestroy_ == nullptr || portCancel_ == nullptr) {
    *message = "the port module " + portLibrary_.path() + " lacks its host helpers";
    return ClientEntryMissing;
  }
  deviceConvert_ = cpuLibrary_.EntryAs<Lx36CpuDeviceConvertFn>("DeviceConvert");
  portHandle_ = portCreate();
  if (portHandle_ == nullptr) {
    *message = "the port module could not create a port handle";
    return ClientUnitFailed;
  }
  if (options.traceFn != nullptr) portSetTrace(portHandle_, options.traceFn, options.traceContext);
  return 0;
}

uint32_t Connection::Start(const Lx36Options& options, std::string* message) {
  if (!OptionsValid(options)) {
    *message = "an option is out of range (transport, coding, class, retries or the address)";
    return ClientArgumentInvalid;
  }
  uint32_t rc = Load(options, message);
  if (rc != 0) return rc;

  // The factory receives the addresses of these two member records, so their slots are filled
  // before the call.
  portModule_.slot[0] = portLibrary_.handle();
  portModule_.slot[1] = portHandle_;
  cpuModule_.slot[0] = cpuLibrary_.handle();
  unit_ = FactoryFor(api_, options.coding, options.unitClass)(&cpuModule_, 0, &portModule_);
  if (unit_ == nullptr) {
    *message = "the driver could not create the unit";
    return ClientUnitFailed;
  }

  openRecord_[LX36_OPEN_NETWORK_NO] = options.networkNo;
  openRecord_[LX36_OPEN_PC_NO] = options.pcNo;
  // Low byte first: a timer of 300 (0x012C) is stored as 0x2C, then 0x01.
  openRecord_[LX36_OPEN_MONITOR_TIMER] = static_cast<uint8_t>(options.monitorTimer & 0xFF);
  openRecord_[LX36_OPEN_MONITOR_TIMER + 1] = static_cast<uint8_t>(options.monitorTimer >> 8);
  Lx36PortRecordSet(openRecord_, options.host != nullptr ? options.host : "127.0.0.1",
                    options.port != 0 ? options.port : LX36PORT_DEFAULT_PORT,
                    options.transport == LX36_TRANSPORT_UDP ? LX36PORT_PROTOCOL_UDP : LX36PORT_PROTOCOL_TCP,
                    options.coding == LX36_CODING_ASCII ? LX36PORT_FRAMING_ASCII : LX36PORT_FRAMING_BINARY,
                    options.connectTimeoutMs, options.responseTimeoutMs,
                    options.trace != 0 ? LX36PORT_FLAG_TRACE : 0u);
  retries_ = options.retries;
  backoffMs_ = options.backoffMs;
  // Keeps the cap from falling below the first delay. With a delay of 500 and a maximum of 0 the
  // cap is 500, so every wait lasts 500 ms.
  backoffMaxMs_ = std::max(options.backoffMaxMs, options.backoffMs);

  // The call itself does nothing; Run opens the unit on the way to it, so the first open gets the
  // same retries, backoff and locking as a later reopening.
  rc = Run([](const DriverApi&, void*) { return 0u; });
  if (rc != 0) {
    std::string endpoint = std::string(options.host != nullptr ? options.host : "127.0.0.1") + ":" +
                           std::to_string(options.port != 0 ? options.port : LX36PORT_DEFAULT_PORT);
    *message = "cannot open the unit to " + endpoint + ": " + Lx36ErrorText(rc);
  }
  return rc;
}

uint32_t Connection::OpenOnce() {
  uint32_t rc = api_.Open(unit_, openRecord_);
  if (rc == 0) {
    open_ = true;
    return 0;
  }
  // A unit whose Open failed may still hold an open port (its frame buffer could not be made).
  api_.Close(unit_);
  return rc;
}

// Runs with the handle's lock held. With 3 retries, a delay of 100 and a cap of 250 it makes up to
// four attempts, with waits of 100, 200 and 250 ms between them.
uint32_t Connection::EnsureOpen() {
  if (open_) return 0;
  uint32_t delay = backoffMs_;
  uint32_t rc = 0;
  for (int32_t attempt = 0; attempt <= retries_; ++attempt) {
    if (attempt > 0) {
      if (!Backoff(delay)) return ClientCanceled;
      // The doubling is done in 64 bits so that a large delay cannot wrap to a short one before
      // the cap applies.
      delay = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{delay} * 2, backoffMaxMs_));
    }
    rc = OpenOnce();
    if (rc == 0) {
      ++openGeneration_;
      return 0;
    }
    if (!IsTransportFailure(rc)) return rc;
  }
  return rc;
}

// Only the port side is closed. The unit and the open record stay, so the next EnsureOpen can open
// the same unit again.
void Connection::Drop() {
  api_.Close(unit_);
  open_ = false;
}

void Connection::BeginCall() {
  std::lock_guard<std::mutex> lock(cancelMutex_);
  inCall_ = true;
  canceled_ = false;
}

void Connection::EndCall() {
  std::lock_guard<std::mutex> lock(cancelMutex_);
  // A cancel that found no wait to end would otherwise end the next call's first wait.
  if (canceled_) portCancel_(portHandle_, 0);
  inCall_ = false;
  canceled_ = false;
}

// Must not take the handle's lock, which the call to be ended is holding. That call may be waiting
// in the port module or in Backoff, so both are woken. Between calls there is nothing to end and
// the request is ignored.
void Connection::Cancel() {
  std::lock_guard<std::mutex> lock(cancelMutex_);
  if (!inCall_) return;
  canceled_ = true;
  portCancel_(portHandle_, 1);
  cancelSignal_.notify_all();
}

bool Connection::Backoff(uint32_t delayMs) {
  std::unique_lock<std::mutex> lock(cancelMutex_);
  // The flag is tested before the wait as well, so a cancel that arrived during the failed open
  // ends the backoff at once. The wait returns true for a cancel, hence the negation.
  return !cancelSignal_.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return canceled_; });
}

}  // namespace lx36client
