// Remote run, stop, pause, reset and latch clear: the optional parameter record is checked, then
// exactly one request goes out through the unit's own builder slot (ASCII or binary).
#include "frame/fields.h"
#include "unit/ether_unit_telk.h"

namespace lx36 {
namespace {

// The remote operation record, 22 bytes, little-endian: size (4) must be 22, zero word (2) must
// be 0, mode (4) 1 or 3 for run and pause, clear mode (4, signed) 0 to 2 for run, 8 bytes that
// are not examined.
constexpr uint32_t kRemoteRecordSize = 22;
constexpr int kZeroWordAt = 4;
constexpr int kModeAt = 6;
constexpr int kClearModeAt = 10;

enum class RemoteFields { kNone, kMode, kModeAndClearMode };

// What a null record stands for: mode 1, clear mode 0.
struct RemoteParameters {
  uint16_t mode = 1;
  uint16_t clearMode = 0;
};

// Checks the record in the fixed order (size, zero word, mode, clear mode) and takes the values
// the operation sends; nothing is taken from a record that fails a check.
uint32_t RemoteRecordRead(const void* record, RemoteFields fields, RemoteParameters* parameters) {
  if (record == nullptr) return 0;
  const auto* bytes = static_cast<const uint8_t*>(record);
  if (GetLE32(bytes) != kRemoteRecordSize) return ErrRecordSize;
  if (GetLE16(bytes + kZeroWordAt) != 0) return ErrReservedNonZero;
  if (fields == RemoteFields::kNone) return 0;
  const uint32_t mode = GetLE32(bytes + kModeAt);
  if (mode != 1 && mode != 3) return ErrModeInvalid;
  parameters->mode = static_cast<uint16_t>(mode);
  if (fields == RemoteFields::kMode) return 0;
  const auto clearMode = static_cast<int32_t>(GetLE32(bytes + kClearModeAt));
  if (clearMode < 0 || clearMode > 2) return ErrClearModeInvalid;
  parameters->clearMode = static_cast<uint16_t>(clearMode);
  return 0;
}

// One remote operation: the record checked, then send(parameters) with the values it gives.
template <typename Send>
uint32_t RemoteOperation(EtherUnitTelk& unit, const void* record, RemoteFields fields, Send send) {
  RemoteParameters parameters;
  uint32_t result = RemoteRecordRead(record, fields, &parameters);
  if (result == 0) result = send(parameters);
  if (result == 0) unit.Link().ProgressFinishWhenCounting();
  return result;
}

}  // namespace

uint32_t EtherUnitTelk::RemoteRun(const void* record) {
  return RemoteOperation(*this, record, RemoteFields::kModeAndClearMode,
                         [this](const RemoteParameters& p) { return CmdRemoteRun(p.mode, p.clearMode); });
}

uint32_t EtherUnitTelk::RemoteStop(const void* record) {
  return RemoteOperation(*this, record, RemoteFields::kNone,
                         [this](const RemoteParameters&) { return CmdRemoteStop(); });
}

uint32_t EtherUnitTelk::RemotePause(const void* record) {
  return RemoteOperation(*this, record, RemoteFields::kMode,
                         [this](const RemoteParameters& p) { return CmdRemotePause(p.mode); });
}

uint32_t EtherUnitTelk::RemoteReset(const void* record) {
  return RemoteOperation(*this, record, RemoteFields::kNone,
                         [this](const RemoteParameters&) { return CmdRemoteReset(); });
}

uint32_t EtherUnitTelk::RemoteLatchClear(const void* record) {
  return RemoteOperation(*this, record, RemoteFields::kNone,
                         [this](const RemoteParameters&) { return CmdRemoteLatchClear(); });
}

}  // namespace lx36
