#include "frame/device_code_table.h"

namespace lx36 {

const DeviceCodeRow DeviceCodeTable[kDeviceCodeRows] = {
#define LX36_DEVICE_CODE_ROW(name, text, code, radix) {text, code, radix},
    LX36_DEVICE_CODE_LIST(LX36_DEVICE_CODE_ROW)
#undef LX36_DEVICE_CODE_ROW
};

const DeviceCodeRow* DeviceCodeFind(const char* text) {
  for (const DeviceCodeRow& row : DeviceCodeTable) {
    if (row.text[0] == text[0] && row.text[1] == text[1]) return &row;
  }
  return nullptr;
}

}  // namespace lx36
