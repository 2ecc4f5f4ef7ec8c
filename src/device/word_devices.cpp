#include "device/word_devices.h"

#include <cstring>

#include "device/converted_device.h"

namespace lx36 {
namespace {

constexpr uint32_t kNetworkModuleCpuType = 40;
constexpr char kNetworkModuleModel[] = "NX40NLK60";

}  // namespace

uint32_t WordDeviceCheck(DeviceSlots& unit, const CString& name) {
  ConvertedDevice device;
  const uint32_t result = ConvertDevice(unit, name, &device);
  if (result != 0) return result;
  return device.kind == DeviceKindWord ? 0 : ErrDeviceInvalid;
}

uint32_t WordBlocksCheck(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks) {
  if (blockCount <= 0) return ErrSizeInvalid;
  for (int32_t i = 0; i < blockCount; ++i) {
    const uint32_t result = WordDeviceCheck(unit, blocks[i].name);
    if (result != 0) return result;
  }
  return 0;
}

uint32_t WordNamesCheck(DeviceSlots& unit, const char* const* names, int32_t count) {
  if (count < 0) return ErrSizeInvalid;
  for (int32_t i = 0; i < count; ++i) {
    const CString name(names[i]);
    if (name.NoMemory()) return ErrNoMemory;
    const uint32_t result = WordDeviceCheck(unit, name);
    if (result != 0) return result;
  }
  return 0;
}

uint32_t WordDeviceCheckRead(CpuBinding cpu, DeviceCheckRecord* record) {
  const uint32_t result = cpu.DeviceCheckConvert(record);
  if (result != 0) return result;
  return record->kind == DeviceKindWord ? 0 : ErrDeviceInvalid;
}

uint32_t NetworkModuleConfirm(DeviceSlots& unit, uint32_t* code, char* model) {
  *code = 0;
  const CString station("W0");
  if (station.NoMemory()) return ErrNoMemory;
  int32_t countOut = 0;
  uint16_t word = 0;
  const uint32_t result = unit.DeviceRead(&station, 1, &countOut, &word);
  if (result != 0) return result;
  *code = kNetworkModuleCpuType;
  std::memcpy(model, kNetworkModuleModel, sizeof kNetworkModuleModel);
  unit.Link().ProgressFinishWhenCounting();
  return 0;
}

}  // namespace lx36
