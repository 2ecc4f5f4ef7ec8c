#include "device/bit_access.h"

#include "device/device_address.h"

namespace lx36 {

uint32_t BitDeviceSet(DeviceSlots& unit, const CString& name, bool on) {
  DeviceAddress device;
  uint32_t result = DeviceAddressParse(unit, name, &device);
  if (result != 0) return result;
  if ((device.kind != DeviceKindBit && !DeviceKindIsWordBit(device.kind)) || device.number < 0)
    return ErrDeviceInvalid;
  CString pointName;
  result = PointNameOf(device, device.number, &pointName);
  if (result != 0) return result;
  if (device.kind == DeviceKindBit) {
    const uint16_t value = on ? 1 : 0;
    result = unit.CmdRandomWriteBit(&pointName, 1, &value);
  } else {
    uint16_t word = 0;
    result = unit.CmdBatchReadWord(pointName, 1, &word);
    if (result != 0) return result;
    const auto bit = static_cast<uint16_t>(1u << DeviceKindBitNumber(device.kind));
    word = on ? (word | bit) : (word & ~bit);
    result = unit.CmdBatchWriteWord(pointName, 1, &word);
  }
  if (result == 0) unit.Link().ProgressFinishWhenCounting();
  return result;
}

uint32_t DeviceCheckRead(CpuBinding cpu, DeviceCheckRecord* record) {
  const uint32_t result = cpu.DeviceCheckConvert(record);
  if (result != 0) return result;
  if (record->kind == DeviceKindFileRegister) {
    const uint32_t refused = FileRegisterRunCheck(record->name, record->number, record->pointCount);
    if (refused != 0) return refused;
  }
  record->kind = DeviceKindAccessClass(record->kind);
  return 0;
}

}  // namespace lx36
