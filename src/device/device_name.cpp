#include "device/device_name.h"

namespace lx36 {

// The record hands the outputs to the module, which writes them.
// NOLINTBEGIN(readability-non-const-parameter)
uint32_t DeviceNameParse(CpuBinding cpu, const CString& name, CString* code, int32_t* number, uint32_t* kind,
                         uint32_t* radix) {
  if (code->NoMemory()) return ErrNoMemory;
  DeviceConvertRecord record{&name, code, number, kind, radix};
  return cpu.DeviceConvert(&record);
}
// NOLINTEND(readability-non-const-parameter)

}  // namespace lx36
