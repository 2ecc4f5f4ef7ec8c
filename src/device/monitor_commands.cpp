// Device monitor requests, subcommand 0000: 0801 registers a list of devices (the point-list
// request), 0802 reads one word per registered entry.
//
//   0802 ASCII: nothing after the 30-character header; response: a word per 4 hexadecimal digits
//   0802 binary: nothing after the 15-byte header; response: the words, little-endian
#include <cstdint>

#include "device/point_list_request.h"
#include "frame/checked_exchange.h"
#include "frame/fields.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {

uint32_t EtherUnitVora::CmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                         uint16_t doubleWordPoints) {
  return AsciiPointListExchange(*this, "0801", names, wordPoints, doubleWordPoints, 0);
}

uint32_t EtherUnitVora::CmdMonitorRead(uint16_t points, uint16_t* raw) {
  const uint32_t result = AsciiCheckedExchange(*this, "0802", "0000", kAscii.header,
                                               kAscii.responseData + 4u * points, [](char*) {});
  if (result != 0) return result;
  const char* data = reinterpret_cast<const char*>(sendBuffer) + kAscii.responseData;
  return HexFieldsGet(data, 4, points, raw) ? 0 : ErrResponseShort;
}

uint32_t EtherUnitVora::BinCmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                            uint16_t doubleWordPoints) {
  return BinaryPointListExchange(*this, 0x0801, names, wordPoints, doubleWordPoints, 0);
}

uint32_t EtherUnitVora::BinCmdMonitorRead(uint16_t points, uint16_t* raw) {
  const uint32_t result = BinaryCheckedExchange(*this, 0x0802, 0x0000, kBinary.header,
                                                kBinary.responseData + 2u * points, [](uint8_t*) {});
  if (result != 0) return result;
  for (uint32_t i = 0; i < points; ++i) raw[i] = GetLE16(sendBuffer + kBinary.responseData + size_t{2} * i);
  return 0;
}

}  // namespace lx36
