#include "device/monitor_access.h"

#include <cstdint>

#include "device/device_address.h"
#include "device/digit_words.h"
#include "device/point_list_request.h"
#include "frame/request_limit.h"
#include "lx36ether/lx36ether.h"
#include "platform/working_storage.h"

namespace lx36 {
namespace {

constexpr uint32_t kMonitorTableSize = sizeof(DeviceState::monitorTable) / sizeof(uint32_t);

// Entry types of digit-specified devices are their kinds: digit count 1 to 4 keeps that many
// digits of the word; digit count 0 is a word that is registered and read but yields no value.
uint32_t DigitEntryType(DigitWordUse use, uint32_t digits) {
  if (use == DigitWordUse::kWhole) return DeviceKindDigit(4);
  if (use == DigitWordUse::kUnused) return DeviceKindDigit(0);
  return DeviceKindDigit(digits % 4 == 0 ? 4 : digits % 4);
}

// The value of one registered word; false when the entry yields none.
bool EntryValue(const DeviceState& state, uint32_t type, uint16_t raw, uint16_t* value) {
  if (type == DeviceKindBit) {
    *value = raw & 1;
  } else if (DeviceKindIsDigit(type)) {
    const uint32_t digits = DeviceKindDigits(type);
    if (digits < 1 || digits > 4) return false;
    *value = raw & state.digitMaskTable[digits % 4];
  } else if (DeviceKindIsWordBit(type)) {
    *value = (raw >> DeviceKindBitNumber(type)) & 1;
  } else {
    *value = raw;
  }
  return true;
}

// The registration being built; it replaces the one in force only once the controller has
// accepted it.
struct MonitorList {
  std::unique_ptr<CString[]> names;
  uint32_t types[kMonitorTableSize] = {};
  int32_t count = 0;
  int32_t room = 0;

  uint32_t Add(const DeviceAddress& device, int64_t number, uint32_t type) {
    if (count >= room) return ErrSizeInvalid;
    const uint32_t result = PointNameOf(device, number, &names[count]);
    if (result == 0) types[count++] = type;
    return result;
  }
};

uint32_t AddDeviceEntries(const DeviceAddress& device, MonitorList* list) {
  const uint32_t kind = device.kind;
  if (device.number < 0) return ErrDeviceInvalid;
  if (kind == DeviceKindBit || kind == DeviceKindWord || kind == DeviceKindFileRegister ||
      DeviceKindIsWordBit(kind)) {
    return list->Add(device, device.number, kind);
  }
  if (!DeviceKindIsDigit(kind)) return ErrDeviceInvalid;
  const uint32_t digits = DeviceKindDigits(kind);
  if (device.number + 4 * static_cast<int64_t>(digits) - 1 > INT32_MAX) return ErrSizeInvalid;
  DigitWords words;
  if (!ExpandDigitWords(device.number, digits, &words)) return ErrDeviceInvalid;
  for (int k = 0; k < words.count; ++k) {
    const uint32_t result =
        list->Add(device, words.words[k].number, DigitEntryType(words.words[k].use, digits));
    if (result != 0) return result;
  }
  return 0;
}

}  // namespace

uint32_t MonitorDevicesRegist(DeviceSlots& unit, const char* const* names, int32_t* limit, int32_t count,
                              bool wordsOnly) {
  if (wordsOnly && count < 0) return ErrSizeInvalid;
  // Each name is parsed once; a list longer than the table is refused below, after every name
  // was parsed, so only the first names are kept.
  DeviceAddress devices[kMonitorTableSize];
  int64_t extra = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CString name(names[i]);
    if (name.NoMemory()) return ErrNoMemory;
    DeviceAddress beyond;
    DeviceAddress& device = static_cast<uint32_t>(i) < kMonitorTableSize ? devices[i] : beyond;
    const uint32_t result = DeviceAddressParse(unit, name, &device);
    if (result != 0) return result;
    if (wordsOnly && device.kind != DeviceKindWord) return ErrDeviceInvalid;
    if (DeviceKindIsDigit(device.kind))
      extra += DigitWordCount(device.number, DeviceKindDigits(device.kind)) - 1;
  }
  // The table holds 96 entry types; a larger answer is clipped, and the clipped value reported.
  uint32_t entryLimit =
      RequestLimitThatFits(unit.Frame(), LimitMonitorEntries, [](const auto& codec, uint32_t n) {
        // The registered entries must also come back in one read.
        MonitorRegist(codec, nullptr, static_cast<uint16_t>(n), 0);
        return MonitorRead(codec, static_cast<uint16_t>(n), nullptr);
      });
  if (entryLimit > kMonitorTableSize) entryLimit = kMonitorTableSize;
  *limit = static_cast<int32_t>(entryLimit);
  if (count == 0) return 0;
  if (count < 0) return ErrSizeInvalid;
  if (count + extra > static_cast<int64_t>(entryLimit)) return ErrSizeInvalid;

  MonitorList list;
  list.room = static_cast<int32_t>(count + extra);
  list.names = AllocateStorage<CString>(list.room);
  if (!list.names) return ErrNoMemory;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t result = AddDeviceEntries(devices[i], &list);
    if (result != 0) return result;
  }
  const uint32_t result = unit.CmdMonitorRegist(list.names.get(), static_cast<uint16_t>(list.count), 0);
  if (result != 0) return result;
  DeviceState& state = unit.State();
  for (int32_t i = 0; i < list.count; ++i) state.monitorTable[i] = list.types[i];
  state.monitorCount = list.count;
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

uint32_t MonitorDevicesRead(DeviceSlots& unit, int32_t* points, uint16_t* values) {
  const DeviceState& state = unit.State();
  if (state.monitorCount == 0) return ErrMonitorNotRegistered;
  *points = state.monitorCount;
  const int32_t entries = state.monitorCount;
  uint16_t raw[kMonitorTableSize] = {};
  const uint32_t result = unit.CmdMonitorRead(static_cast<uint16_t>(entries), raw);
  if (result != 0) return result;
  int32_t stored = 0;
  for (int32_t i = 0; i < entries; ++i) {
    if (EntryValue(state, state.monitorTable[i], raw[i], &values[stored])) ++stored;
  }
  *points = stored;
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

}  // namespace lx36
