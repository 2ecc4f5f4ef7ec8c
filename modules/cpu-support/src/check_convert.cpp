/*
 * Parses into a local first and fills the record only on success; "X1F" stores number 31, kind 1
 * and radix 16.
 */
#include "lx36cpu/device_names.h"

namespace lx36cpu {

uint32_t CheckConvert(DeviceCheckRecord* record) {
  if (record == nullptr) return CpuArgumentNull;
  ParsedDevice device{};
  if (uint32_t rc = ParseDeviceName(record->name.c_str(), &device)) return rc;
  record->number = device.number;
  record->kind = device.kind;
  record->moduleField8 = static_cast<int32_t>(device.radix);
  return 0;
}

}  // namespace lx36cpu
