#include "device/device_address.h"

#include "frame/point_name.h"
#include "lx36ether/lx36ether.h"
#include "platform/upper_case.h"

namespace lx36 {

uint32_t DeviceAddressParse(DeviceSlots& unit, const CString& name, DeviceAddress* out) {
  return unit.DeviceNameConvert(name, &out->code, &out->number, &out->kind, &out->radix);
}

uint32_t DeviceAccessClassOf(DeviceSlots& unit, const CString& name, uint32_t* accessClass) {
  DeviceAddress device;
  const uint32_t result = DeviceAddressParse(unit, name, &device);
  if (result == 0) *accessClass = DeviceKindAccessClass(device.kind);
  return result;
}

uint32_t PointNameOf(const DeviceAddress& device, int64_t number, CString* pointName) {
  const uint32_t radix = device.kind == DeviceKindFileRegister ? 16 : device.radix;
  return PointNameMake(device.code, static_cast<uint32_t>(number), radix, pointName) ? 0 : ErrNoMemory;
}

uint32_t FileRegisterRunCheck(const CString& name, int64_t number, int64_t count) {
  const char* text = name.c_str();
  const char first = UpperCase(text[0]);
  const bool namedByBlock = first == 'R' || (first == 'E' && UpperCase(text[1]) == 'R');
  if (namedByBlock && number % LX36_FILE_REGISTER_BLOCK + count > LX36_FILE_REGISTER_BLOCK)
    return ErrSizeInvalid;
  return number + count > LX36_FILE_REGISTER_TOTAL ? ErrSizeInvalid : 0;
}

}  // namespace lx36
