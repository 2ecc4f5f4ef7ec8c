// DeviceRandomRead: a list of single devices of every kind, turned into the word points of
// command 0403 and read back into one value per device (two for 5 to 8 digits).
#include <cstdint>

#include "device/device_address.h"
#include "device/digit_words.h"
#include "device/point_list_request.h"
#include "device/random_access.h"
#include "device/random_devices.h"
#include "frame/chunked_transfer.h"
#include "frame/request_limit.h"
#include "lx36ether/lx36ether.h"
#include "platform/working_storage.h"

namespace lx36 {
namespace {

// Word points the device takes in a 0403 request; 0 for a kind the read does not know.
int ReadPoints(const DeviceAddress& device) {
  if (DeviceKindIsDigit(device.kind)) return DigitWordCount(device.number, DeviceKindDigits(device.kind));
  return IsSingleKind(device.kind) ? 1 : 0;
}

// Before anything is sent: every device the read knows must be addressable and fit one request.
uint32_t CheckReadable(const DeviceAddress* devices, int32_t count, uint32_t limit) {
  for (int32_t i = 0; i < count; ++i) {
    if (ReadPoints(devices[i]) == 0) continue;  // refused when its request is built
    const uint32_t result = CheckAddress(devices[i]);
    if (result != 0) return result;
    if (static_cast<uint32_t>(ReadPoints(devices[i])) > limit) return ErrSizeInvalid;
  }
  return 0;
}

// Appends the word points of one device to the request's name list.
uint32_t PlaceReadPoints(const DeviceAddress& device, CString* pointNames, int* points) {
  if (!DeviceKindIsDigit(device.kind)) return PointNameOf(device, device.number, &pointNames[(*points)++]);
  DigitWords words;
  if (!ExpandDigitWords(device.number, DeviceKindDigits(device.kind), &words)) return ErrDeviceInvalid;
  for (int k = 0; k < words.count; ++k) {
    const uint32_t result = PointNameOf(device, words.words[k].number, &pointNames[(*points)++]);
    if (result != 0) return result;
  }
  return 0;
}

// Stores the values of one device from the words read for it; returns the words it used.
int StoreReadValues(const DeviceState& state, const DeviceAddress& device, const uint16_t* words,
                    uint16_t* values, int64_t* valueIndex) {
  if (device.kind == DeviceKindBit) {
    values[(*valueIndex)++] = words[0] & 1;
    return 1;
  }
  if (DeviceKindIsWordBit(device.kind)) {
    values[(*valueIndex)++] = (words[0] >> DeviceKindBitNumber(device.kind)) & 1;
    return 1;
  }
  if (!DeviceKindIsDigit(device.kind)) {
    values[(*valueIndex)++] = words[0];
    return 1;
  }
  DigitWords expansion;
  ExpandDigitWords(device.number, DeviceKindDigits(device.kind), &expansion);
  const uint16_t mask = state.digitMaskTable[DeviceKindDigits(device.kind) % 4];
  for (int k = 0; k < expansion.count; ++k) {
    if (expansion.words[k].use == DigitWordUse::kWhole) values[(*valueIndex)++] = words[k];
    if (expansion.words[k].use == DigitWordUse::kMasked) values[(*valueIndex)++] = words[k] & mask;
  }
  return expansion.count;
}

}  // namespace

uint32_t RandomDevicesRead(DeviceSlots& unit, const CString* names, int32_t count, uint16_t* values) {
  if (count <= 0) return ErrSizeInvalid;
  const uint32_t limit =
      RequestLimitThatFits(unit.Frame(), LimitRandomRead, [](const auto& codec, uint32_t n) {
        return RandomRead(codec, nullptr, static_cast<uint16_t>(n), 0, nullptr);
      });
  if (limit == 0) return ErrSizeInvalid;
  auto words = AllocateStorage<uint16_t>(limit);
  auto pointNames = AllocateStorage<CString>(limit);
  auto devices = AllocateStorage<DeviceAddress>(count);
  if (!words || !pointNames || !devices) return ErrNoMemory;
  uint32_t result = ConvertAll(unit, names, count, devices.get());
  if (result == 0) result = CheckReadable(devices.get(), count, limit);
  if (result != 0) return result;
  unit.Link().ProgressPlan(RequestsFor(count, limit));

  int64_t valueIndex = 0;
  for (int32_t start = 0; start < count;) {
    int points = 0;
    int32_t used = 0;
    while (start + used < count && static_cast<uint32_t>(points) < limit) {
      const DeviceAddress& device = devices[start + used];
      const int needed = ReadPoints(device);
      if (needed == 0) return ErrDeviceInvalid;
      if (static_cast<uint32_t>(needed) > limit - points) break;  // opens the next request
      result = PlaceReadPoints(device, pointNames.get(), &points);
      if (result != 0) return result;
      ++used;
    }
    if (used == 0) return ErrSizeInvalid;  // never loop on a device that cannot be placed
    result = unit.CmdRandomRead(pointNames.get(), static_cast<uint16_t>(points), 0, words.get());
    if (result != 0) return result;
    int w = 0;
    for (int32_t i = 0; i < used; ++i) {
      w += StoreReadValues(unit.State(), devices[start + i], words.get() + w, values, &valueIndex);
    }
    unit.Link().ProgressStep();
    start += used;
  }
  return 0;
}

}  // namespace lx36
