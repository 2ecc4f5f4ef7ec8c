// The port module's entries and the host helpers; each entry forwards to the FramePort behind
// the handle.
#include <new>

#include "frame_port.h"
#include "lx36port/port_tcp.h"

#if defined(_WIN32)
#define LX36PORT_EXPORT  // the export list is lx36port.def
#else
// Keeps the entries visible to dlsym even when the library is built with hidden symbols by
// default.
#define LX36PORT_EXPORT __attribute__((visibility("default")))
#endif

namespace {

// A plain cast without a check: h must come from Lx36PortCreate and not be destroyed yet. Entries
// that use the object test for null first.
lx36port::FramePort* Port(void* h) { return static_cast<lx36port::FramePort*>(h); }

// Typed copies of the enumerators, so that both arms of the conditional expressions below are
// uint32_t.
constexpr uint32_t kHandleNull = PortHandleNull;
constexpr uint32_t kUnsupported = PortUnsupported;

}  // namespace

extern "C" {

// No exception may cross the C interface, hence nothrow: if the object's memory cannot be had, the
// host gets null, and each entry called with it answers PortHandleNull.
LX36PORT_EXPORT void* LX36PORT_CALL Lx36PortCreate(void) { return new (std::nothrow) lx36port::FramePort(); }

// Deleting null does nothing, so a host may pass on the result of a failed create.
LX36PORT_EXPORT void LX36PORT_CALL Lx36PortDestroy(void* h) { delete Port(h); }

LX36PORT_EXPORT uint32_t LX36PORT_CALL Lx36PortSetTrace(void* h, Lx36PortTraceFn fn, void* context) {
  if (h == nullptr) return kHandleNull;
  Port(h)->trace().SetCallback(fn, context);
  return 0;
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL Open(void* h, void* record) {
  // Only the handle is checked here; record goes on to FramePort as it came, null included. The
  // buffers and lengths of DataSend and DataReceive are passed on the same way.
  return h == nullptr ? kHandleNull : Port(h)->Open(static_cast<const uint8_t*>(record));
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL Close(void* h) {
  return h == nullptr ? kHandleNull : Port(h)->Close();
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL DataSend(void* h, void* buffer, int32_t length) {
  return h == nullptr ? kHandleNull : Port(h)->DataSend(static_cast<const uint8_t*>(buffer), length);
}

// length is a pointer because it carries the room in and the frame length out.
LX36PORT_EXPORT uint32_t LX36PORT_CALL DataReceive(void* h, void* buffer, int32_t* length) {
  return h == nullptr ? kHandleNull : Port(h)->DataReceive(static_cast<uint8_t*>(buffer), length);
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL Connect(void* h) {
  return h == nullptr ? kHandleNull : Port(h)->Connect();
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL Disconnect(void* h) {
  return h == nullptr ? kHandleNull : Port(h)->Disconnect();
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL Cancel(void* h, int32_t flag) {
  return h == nullptr ? kHandleNull : Port(h)->Cancel(flag);
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL ICMPPingTest(void* h, intptr_t /*target*/, int32_t count) {
  // The count goes on as Ping's only argument; target exists to keep the entry's signature.
  return h == nullptr ? kHandleNull : Port(h)->Ping(count);
}

// Serial-line and polling services belong to other kinds of port.
LX36PORT_EXPORT uint32_t LX36PORT_CALL ConnectCom(void* h) {
  // The handle is tested even though nothing uses it, so a null one gives the same code as in the
  // working entries.
  return h == nullptr ? kHandleNull : kUnsupported;
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL DisconnectCom(void* h) {
  return h == nullptr ? kHandleNull : kUnsupported;
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL CommModemStatusGet(void* h, intptr_t /*status*/) {
  return h == nullptr ? kHandleNull : kUnsupported;
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL CallBackRegist(void* h, intptr_t /*a1*/) {
  return h == nullptr ? kHandleNull : kUnsupported;
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL PollingReceive(void* h, intptr_t /*a1*/) {
  return h == nullptr ? kHandleNull : kUnsupported;
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL PollingResultClear(void* h) {
  return h == nullptr ? kHandleNull : kUnsupported;
}

LX36PORT_EXPORT uint32_t LX36PORT_CALL PollingReceiveResultGet(void* h, intptr_t /*a1*/, intptr_t /*a2*/,
                                                               intptr_t /*a3*/, intptr_t /*a4*/) {
  // The arguments are left untouched, so the host must not expect results in them.
  return h == nullptr ? kHandleNull : kUnsupported;
}

}  // extern "C"
