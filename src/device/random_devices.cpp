#include "device/random_devices.h"

#include "lx36ether/lx36ether.h"

namespace lx36 {

bool IsSingleKind(uint32_t kind) {
  return kind == DeviceKindBit || kind == DeviceKindWord || kind == DeviceKindFileRegister ||
         DeviceKindIsWordBit(kind);
}

uint32_t ConvertAll(DeviceSlots& unit, const CString* names, int32_t count, DeviceAddress* devices) {
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t result = DeviceAddressParse(unit, names[i], &devices[i]);
    if (result != 0) return result;
  }
  return 0;
}

uint32_t CheckAddress(const DeviceAddress& device) {
  if (device.number < 0) return ErrDeviceInvalid;
  if (DeviceKindIsDigit(device.kind) &&
      device.number + 4 * static_cast<int64_t>(DeviceKindDigits(device.kind)) - 1 > INT32_MAX) {
    return ErrSizeInvalid;
  }
  return 0;
}

}  // namespace lx36
