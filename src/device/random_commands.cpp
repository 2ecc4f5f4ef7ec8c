// The random access and device monitor slots of both codings (device/point_list_request.h).
#include "device/point_list_request.h"
#include "frame/codec.h"
#include "unit/ether_unit_vora.h"

namespace lx36 {

// Runs the shared RandomRead template with the ASCII codec. Each point yields one word whichever
// count it falls under, so words needs room for wordPoints + doubleWordPoints entries: 3 and 2
// take 5.
uint32_t EtherUnitVora::CmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                      uint16_t* words) {
  return RandomRead(AsciiCodec(*this), names, wordPoints, doubleWordPoints, words);
}
uint32_t EtherUnitVora::CmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                           uint16_t doubleWordPoints, const uint16_t* values) {
  return RandomWriteWord(AsciiCodec(*this), names, wordPoints, doubleWordPoints, values);
}
uint32_t EtherUnitVora::CmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  return RandomWriteBit(AsciiCodec(*this), names, points, values);
}
// Sends the list and nothing more; the caller records the entry types itself, as
// DeviceMonitorRegist does after this returns 0.
uint32_t EtherUnitVora::CmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                         uint16_t doubleWordPoints) {
  return MonitorRegist(AsciiCodec(*this), names, wordPoints, doubleWordPoints);
}
// The request carries no count, so points must match the number of entries registered; it sets how
// many words are taken from the response into raw.
uint32_t EtherUnitVora::CmdMonitorRead(uint16_t points, uint16_t* raw) {
  return MonitorRead(AsciiCodec(*this), points, raw);
}

// The Bin methods pass the same arguments to the same templates as their ASCII counterparts; only
// the codec differs, so a change to a request's layout in a template reaches both codings.
uint32_t EtherUnitVora::BinCmdRandomRead(const CString* names, uint16_t wordPoints, uint16_t doubleWordPoints,
                                         uint16_t* words) {
  return RandomRead(BinaryCodec(*this), names, wordPoints, doubleWordPoints, words);
}
uint32_t EtherUnitVora::BinCmdRandomWriteWord(const CString* names, uint16_t wordPoints,
                                              uint16_t doubleWordPoints, const uint16_t* values) {
  return RandomWriteWord(BinaryCodec(*this), names, wordPoints, doubleWordPoints, values);
}
uint32_t EtherUnitVora::BinCmdRandomWriteBit(const CString* names, uint16_t points, const uint16_t* values) {
  return RandomWriteBit(BinaryCodec(*this), names, points, values);
}
uint32_t EtherUnitVora::BinCmdMonitorRegist(const CString* names, uint16_t wordPoints,
                                            uint16_t doubleWordPoints) {
  return MonitorRegist(BinaryCodec(*this), names, wordPoints, doubleWordPoints);
}
uint32_t EtherUnitVora::BinCmdMonitorRead(uint16_t points, uint16_t* raw) {
  return MonitorRead(BinaryCodec(*this), points, raw);
}

}  // namespace lx36
