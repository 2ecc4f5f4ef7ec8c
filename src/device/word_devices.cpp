#include "device/word_devices.h"

#include <cstring>

#include "device/batch_access.h"
#include "device/device_address.h"
#include "platform/working_storage.h"

namespace lx36 {
namespace {

constexpr uint32_t kNetworkModuleCpuType = 40;
constexpr char kNetworkModuleModel[] = "NX40NLK60";

// The name parsed into device; ErrDeviceInvalid when it is not a word device.
uint32_t WordDeviceParse(DeviceSlots& unit, const CString& name, DeviceAddress* device) {
  const uint32_t result = DeviceAddressParse(unit, name, device);
  if (result != 0) return result;
  return device->kind == DeviceKindWord ? 0 : ErrDeviceInvalid;
}

// Every block parsed into addresses, each a word device, before anything else is checked.
template <typename Transfer>
uint32_t WordBlocks(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks, Transfer transfer) {
  if (blockCount <= 0) return ErrSizeInvalid;
  auto addresses = AllocateStorage<DeviceAddress>(blockCount);
  if (!addresses) return ErrNoMemory;
  for (int32_t i = 0; i < blockCount; ++i) {
    const uint32_t result = WordDeviceParse(unit, blocks[i].name, &addresses[i]);
    if (result != 0) return result;
  }
  return transfer(addresses.get());
}

}  // namespace

uint32_t WordRunRead(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut,
                     uint16_t* values) {
  DeviceAddress device;
  const uint32_t result = WordDeviceParse(unit, name, &device);
  return result != 0 ? result : RunReadAt(unit, name, device, count, countOut, values);
}

uint32_t WordRunWrite(DeviceSlots& unit, const CString& name, int32_t count, int32_t* countOut,
                      const uint16_t* values) {
  DeviceAddress device;
  const uint32_t result = WordDeviceParse(unit, name, &device);
  return result != 0 ? result : RunWriteAt(unit, name, device, count, countOut, values);
}

uint32_t WordBlocksRead(DeviceSlots& unit, int32_t* totalBytes, int32_t blockCount, const DeviceBlock* blocks,
                        uint16_t* values) {
  return WordBlocks(unit, blockCount, blocks, [&](const DeviceAddress* parsed) {
    return BlocksRead(unit, totalBytes, blockCount, blocks, values, parsed);
  });
}

uint32_t WordBlocksWrite(DeviceSlots& unit, int32_t blockCount, const DeviceBlock* blocks,
                         const uint16_t* values) {
  return WordBlocks(unit, blockCount, blocks, [&](const DeviceAddress* parsed) {
    return BlocksWrite(unit, blockCount, blocks, values, parsed);
  });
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
