// The network-module variant: word devices only, checked before the Telk operation of the same
// coding runs; identification by reading "W0".
#include <cstring>

#include "device/converted_device.h"
#include "lx36ether/lx36ether.h"
#include "unit/ether_unit_nlk60.h"

namespace lx36 {
namespace {

constexpr uint32_t kNetworkModuleCpuType = 40;
constexpr char kNetworkModuleModel[] = "NX40NLK60";

uint32_t WordDeviceCheck(EtherUnitVora& unit, const CString& name) {
  ConvertedDevice device;
  const uint32_t result = ConvertDevice(unit.Devices(), name, &device);
  if (result != 0) return result;
  return device.kind == DeviceKindWord ? 0 : ErrDeviceInvalid;
}

// Checks the blocks in order and stops at the first refusal. The count is tested first, so a zero
// or negative one returns without touching blocks.
uint32_t WordBlocksCheck(EtherUnitVora& unit, int32_t blockCount, const DeviceBlock* blocks) {
  if (blockCount <= 0) return ErrSizeInvalid;
  for (int32_t i = 0; i < blockCount; ++i) {
    const uint32_t result = WordDeviceCheck(unit, blocks[i].name);
    if (result != 0) return result;
  }
  return 0;
}

}  // namespace

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::Confirmation(intptr_t, uint32_t* code, char* model) {
  *code = 0;
  const CString station("W0");
  if (station.NoMemory()) return ErrNoMemory;
  int32_t countOut = 0;
  uint16_t word = 0;
  const uint32_t result = this->DeviceRead(&station, 1, &countOut, &word);
  if (result != 0) return result;
  *code = kNetworkModuleCpuType;
  std::memcpy(model, kNetworkModuleModel, sizeof kNetworkModuleModel);
  this->Link().ProgressFinishWhenCounting();
  return 0;
}

// The qualified TelkBase call is what reaches the base operation; unqualified, the name would
// resolve to this method again and recurse.
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceRead(const CString* name, int32_t count, int32_t* countOut,
                                               uint16_t* values) {
  const uint32_t result = WordDeviceCheck(*this, *name);
  return result != 0 ? result : TelkBase::DeviceRead(name, count, countOut, values);
}

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceWrite(const CString* name, int32_t count, int32_t* countOut,
                                                const uint16_t* values) {
  const uint32_t result = WordDeviceCheck(*this, *name);
  return result != 0 ? result : TelkBase::DeviceWrite(name, count, countOut, values);
}

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceMemoryRead(int32_t* totalBytes, int32_t blockCount,
                                                     const DeviceBlock* blocks, uint16_t* values) {
  const uint32_t result = WordBlocksCheck(*this, blockCount, blocks);
  return result != 0 ? result : TelkBase::DeviceMemoryRead(totalBytes, blockCount, blocks, values);
}

// One bad block refuses the whole write before the Telk operation starts, so no earlier block has
// been written by then.
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceMemoryWrite(int32_t blockCount, const DeviceBlock* blocks,
                                                      const uint16_t* values) {
  const uint32_t result = WordBlocksCheck(*this, blockCount, blocks);
  return result != 0 ? result : TelkBase::DeviceMemoryWrite(blockCount, blocks, values);
}

template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceMonitorRegist(const char* const* names, int32_t* limit,
                                                        int32_t count) {
  // Tested ahead of the base call, so a negative count returns with limit unwritten. A count of 0
  // skips the loop and still lets EtherUnitTelk report the limit.
  if (count < 0) return ErrSizeInvalid;
  for (int32_t i = 0; i < count; ++i) {
    const CString name(names[i]);
    if (name.NoMemory()) return ErrNoMemory;
    const uint32_t result = WordDeviceCheck(*this, name);
    if (result != 0) return result;
  }
  return TelkBase::DeviceMonitorRegist(names, limit, count);
}

// Word devices only; the kind is left as the module reported it.
template <typename TelkBase>
uint32_t NLK60Operations<TelkBase>::DeviceCheck(DeviceCheckRecord* record) {
  const uint32_t result = this->Cpu().DeviceCheckConvert(record);
  if (result != 0) return result;
  return record->kind == DeviceKindWord ? 0 : ErrDeviceInvalid;
}

// The member templates are defined in this source file, so other sources rely on these
// instantiations to link; another base needs its own line.
template class NLK60Operations<EtherUnitTelk>;
template class NLK60Operations<EtherUnitTelkBinary>;

}  // namespace lx36
