#include "controller/remote_operations.h"

#include "frame/fields.h"
#include "lx36ether/lx36ether.h"

namespace lx36 {
namespace {

constexpr uint32_t kRemoteRecordSize = 22;
constexpr int kZeroWordAt = 4;
constexpr int kModeAt = 6;
constexpr int kClearModeAt = 10;

enum class RemoteFields { kNone, kMode, kModeAndClearMode };

RemoteFields FieldsOf(RemoteOperation operation) {
  switch (operation) {
    case RemoteOperation::kRun:
      return RemoteFields::kModeAndClearMode;
    case RemoteOperation::kPause:
      return RemoteFields::kMode;
    case RemoteOperation::kStop:
    case RemoteOperation::kReset:
    case RemoteOperation::kLatchClear:
      break;
  }
  return RemoteFields::kNone;
}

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

// The one request of the operation, through the unit's own builder slot.
uint32_t RemoteSend(ControllerSlots& unit, RemoteOperation operation, const RemoteParameters& p) {
  switch (operation) {
    case RemoteOperation::kRun:
      return unit.CmdRemoteRun(p.mode, p.clearMode);
    case RemoteOperation::kStop:
      return unit.CmdRemoteStop();
    case RemoteOperation::kPause:
      return unit.CmdRemotePause(p.mode);
    case RemoteOperation::kReset:
      return unit.CmdRemoteReset();
    case RemoteOperation::kLatchClear:
      return unit.CmdRemoteLatchClear();
  }
  return ErrUnsupported;
}

}  // namespace

uint32_t RemoteOperationSend(ControllerSlots& unit, RemoteOperation operation, const void* record) {
  RemoteParameters parameters;
  uint32_t result = RemoteRecordRead(record, FieldsOf(operation), &parameters);
  if (result == 0) result = RemoteSend(unit, operation, parameters);
  if (result == 0) unit.Link().ProgressFinishWhenCounting();
  return result;
}

}  // namespace lx36
