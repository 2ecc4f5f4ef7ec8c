/*
 * Assembles a working driver unit from modules loaded at run time and, for replay, answers its
 * requests from an in-process simulator. The constructor loads the modules, creates the port,
 * fills the records passed to the factory and opens the unit; a failed step returns early and
 * leaves ok() false. With the replay port, Record comes first, then the calls to be recorded, then
 * Replay.
 */
#include "bench_unit.h"

#include <cstring>

#include "fixtures/fixture_api.h"
#include "lx36port/port_tcp.h"

namespace lx36bench {
namespace {

using ReplayResponder = int32_t (*)(void*, const uint8_t*, int32_t, uint8_t*, int32_t);
using ReplayCreateFn = void* (*)(ReplayResponder, void*);
using ReplayHandleFn = void (*)(void*);
using ReplayReplayFn = int32_t (*)(void*);
using ReplaySizesFn = void (*)(void*, int32_t*, int32_t*);

template <typename Fn>
Fn EntryOf(void* module, const char* name) {
  return reinterpret_cast<Fn>(lx36test::ModuleEntry(module, name));
}

}  // namespace

BenchUnit::BenchUnit(bool binary, PortKind kind, uint16_t tcpPort)
    : sim_(binary ? lx36sim::Coding::kBinary : lx36sim::Coding::kAscii), kind_(kind) {
  portLibrary_ = lx36test::LoadModule(kind == PortKind::kReplay ? "lx36_replay_port" : "lx36port");
  void* cpuLibrary = lx36test::LoadModule("lx36cpu");
  if (portLibrary_ == nullptr || cpuLibrary == nullptr) return;
  if (kind == PortKind::kReplay) {
    auto create = EntryOf<ReplayCreateFn>(portLibrary_, "ReplayPortCreate");
    // The port keeps calling back with this address as its context, so the object must not move
    // while the port lives; the deleted copy operations see to that.
    if (create != nullptr) portHandle_ = create(&BenchUnit::Respond, this);
  } else {
    auto create = EntryOf<Lx36PortCreateFn>(portLibrary_, "Lx36PortCreate");
    if (create != nullptr) portHandle_ = create();
    Lx36PortRecordSet(openRecord_, "127.0.0.1", tcpPort, LX36PORT_PROTOCOL_TCP,
                      binary ? LX36PORT_FRAMING_BINARY : LX36PORT_FRAMING_ASCII, 3000, 5000, 0);
  }
  if (portHandle_ == nullptr) return;
  portRecord_.slot[0] = portLibrary_;
  portRecord_.slot[1] = portHandle_;
  cpuRecord_.slot[0] = cpuLibrary;
  // The factory, the simulator's coding and the TCP framing all follow the same binary flag and
  // must agree.
  unit_ = binary ? CommunicationUNITEtherLX36BinaryTelk(&cpuRecord_, 0, &portRecord_)
                 : CommunicationUNITEtherLX36Telk(&cpuRecord_, 0, &portRecord_);
  if (unit_ == nullptr) return;
  openRecord_[LX36_OPEN_NETWORK_NO] = 0x00;
  openRecord_[LX36_OPEN_PC_NO] = 0xFF;
  openRecord_[LX36_OPEN_MONITOR_TIMER] = 0x10;
  opened_ = Open(unit_, openRecord_) == 0;
}

BenchUnit::~BenchUnit() {
  // The unit goes before the port, whose handle it was given in portRecord_. A constructor that
  // stopped early leaves unit_ or portHandle_ null, and the matching step is skipped.
  if (unit_ != nullptr) {
    Close(unit_);
    DeleteUNIT(unit_);
  }
  if (portHandle_ == nullptr) return;
  if (kind_ == PortKind::kReplay) {
    EntryOf<ReplayHandleFn>(portLibrary_, "ReplayPortDestroy")(portHandle_);
  } else {
    EntryOf<Lx36PortDestroyFn>(portLibrary_, "Lx36PortDestroy")(portHandle_);
  }
}

void BenchUnit::Record() { EntryOf<ReplayHandleFn>(portLibrary_, "ReplayPortRecord")(portHandle_); }

bool BenchUnit::Replay() {
  return EntryOf<ReplayReplayFn>(portLibrary_, "ReplayPortReplay")(portHandle_) != 0;
}

int32_t BenchUnit::Recorded() const {
  // The type is shared with Replay only because the signatures match; here the result is a count,
  // not a flag.
  return EntryOf<ReplayReplayFn>(portLibrary_, "ReplayPortRecorded")(portHandle_);
}

void BenchUnit::LastSizes(int32_t* request, int32_t* response) const {
  EntryOf<ReplaySizesFn>(portLibrary_, "ReplayPortLastSizes")(portHandle_, request, response);
}

int32_t BenchUnit::Respond(void* context, const uint8_t* request, int32_t length, uint8_t* response,
                           int32_t room) {
  auto* self = static_cast<BenchUnit*>(context);
  self->sim_.ClearLog();
  const std::vector<uint8_t> answer = self->sim_.Answer(request, static_cast<size_t>(length));
  // An answer larger than room is refused whole with -1, never cut short; one of exactly room
  // bytes still fits.
  if (answer.empty() || answer.size() > static_cast<size_t>(room)) return -1;
  std::memcpy(response, answer.data(), answer.size());
  return static_cast<int32_t>(answer.size());
}

std::vector<CString> WordNames(int32_t first, int32_t count) {
  std::vector<CString> names;
  names.reserve(static_cast<size_t>(count));
  // With first 5 and count 3 this gives D5, D6 and D7.
  for (int32_t i = 0; i < count; ++i) names.emplace_back(("D" + std::to_string(first + i)).c_str());
  return names;
}

}  // namespace lx36bench
