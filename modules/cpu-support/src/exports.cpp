// The three entries of the module; each is a thin forwarder to the core.
#include "lx36cpu/cpu_support.h"
#include "lx36cpu/device_names.h"

#if defined(_WIN32)
#define LX36CPU_EXPORT  // the export list is lx36cpu.def
#else
// Keeps the entries visible to a host's symbol lookup even when the build hides symbols by
// default.
#define LX36CPU_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

LX36CPU_EXPORT uint32_t LX36CPU_CALL DeviceConvert(void* /*h*/, DeviceConvertRecord* record) {
  if (record == nullptr || record->name == nullptr || record->code == nullptr || record->number == nullptr ||
      record->kind == nullptr || record->radix == nullptr) {
    return CpuArgumentNull;
  }
  lx36cpu::ParsedDevice device{};
  if (uint32_t rc = lx36cpu::ParseDeviceName(record->name->c_str(), &device)) return rc;
  // Assign is the last step that can fail, so it runs before the plain stores: a refusal leaves
  // number, kind and radix untouched.
  if (!record->code->Assign(device.code)) return CpuNoMemory;
  *record->number = device.number;
  *record->kind = device.kind;
  *record->radix = device.radix;
  return 0;
}

LX36CPU_EXPORT uint32_t LX36CPU_CALL DeviceCheckConvert(void* /*h*/, DeviceCheckRecord* record) {
  return lx36cpu::CheckConvert(record);
}

LX36CPU_EXPORT uint32_t LX36CPU_CALL RequestManagePointGet1(void* /*h*/, int32_t limitNumber,
                                                            uint16_t* limit) {
  if (limit == nullptr) return CpuArgumentNull;
  *limit = lx36cpu::DefaultLimit(limitNumber);
  // The limit is already stored here, so both outcomes leave a usable value: 3 gives 504 and
  // returns 0, 9 gives 1 with the refusal.
  return lx36cpu::IsKnownLimitNumber(limitNumber) ? 0 : CpuLimitNumberUnknown;
}

}  // extern "C"
