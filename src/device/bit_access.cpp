// BitDeviceON, BitDeviceOFF and DeviceCheck. A bit device is set or reset by one random bit
// write; a bit of a word device by reading the word, changing the bit and writing it back.
#include <cstdint>

#include "device/converted_device.h"
#include "lx36ether/lx36ether.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {
namespace {

uint32_t BitDeviceSet(EtherUnitVora& unit, const CString& name, bool on) {
  ConvertedDevice device;
  uint32_t result = ConvertDevice(unit, name, &device);
  if (result != 0) return result;
  if ((device.kind != DeviceKindBit && !DeviceKindIsWordBit(device.kind)) || device.number < 0)
    return ErrDeviceInvalid;
  CString pointName;
  result = DevicePointName(device, device.number, &pointName);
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

}  // namespace

uint32_t EtherUnitVora::BitDeviceON(const CString* name) { return BitDeviceSet(*this, *name, true); }

uint32_t EtherUnitVora::BitDeviceOFF(const CString* name) { return BitDeviceSet(*this, *name, false); }

// The module's answer, with file register ranges checked and the kind rewritten into the access
// class: 1 bit, 2 word, 3 double word (digit-specified devices of 5 digits or more).
uint32_t EtherUnitVora::DeviceCheck(DeviceCheckRecord* record) {
  const uint32_t result = Cpu().DeviceCheckConvert(record);
  if (result != 0) return result;
  if (record->kind == DeviceKindFileRegister) {
    const uint32_t refused = FileRegisterRunCheck(record->name, record->number, record->pointCount);
    if (refused != 0) return refused;
  }
  record->kind = DeviceKindAccessClass(record->kind);
  return 0;
}

}  // namespace lx36
