/*
 * Refuses names of a bad form before the CPU-support module sees them, and splits and labels names
 * for the routes. CheckDevice and SplitDeviceList send the 400 themselves, so on false the caller
 * only has to return. What CheckDevice puts in info is what PointName and KindName work from
 * afterwards.
 */
#include "device_names.h"

#include "api_reply.h"
#include "lx36host/device_labels.h"

namespace lx36web {

bool CheckDevice(const lx36host::Session& session, const std::string& name, httplib::Response& res,
                 lx36host::DeviceInfo* info) {
  bool printable = !name.empty() && name.size() <= kMaxDeviceNameLength;
  // Bytes from 0x80 up fail on either kind of char: negative where it is signed, above 0x7F where
  // it is not.
  for (char c : name) printable = printable && c > ' ' && c < 0x7F;
  if (!printable) {
    ReplyError(res, 400,
               "a device name is 1 to " + std::to_string(kMaxDeviceNameLength) +
                   " printable characters without blanks");
    return false;
  }
  if (!session.ConvertDevice(name, info)) {
    ReplyError(res, 400, "'" + name + "' is not a device the CPU-support module knows");
    return false;
  }
  return true;
}

bool SplitDeviceList(const std::string& text, size_t maxCount, httplib::Response& res,
                     std::vector<std::string>* names) {
  size_t start = 0;
  // With <= the pass after a trailing comma still runs: "D100," comes back with start 5, the
  // text's size, and is refused as an empty item, as is an empty text.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    if (comma == start) {
      ReplyError(res, 400, "the device list has an empty item");
      return false;
    }
    names->push_back(text.substr(start, comma - start));
    if (names->size() > maxCount) {
      ReplyError(res, 400, "at most " + std::to_string(maxCount) + " devices");
      return false;
    }
    start = comma + 1;
  }
  return true;
}

std::string PointName(const std::string& name, const lx36host::DeviceInfo& info, int64_t index) {
  return lx36host::DeviceLabeler(name, &info).PointLabel(index);
}

const char* KindName(uint32_t kind) {
  if (kind == DeviceKindBit) return "bit";
  if (kind == DeviceKindWord) return "word";
  if (kind == DeviceKindFileRegister) return "file register";
  if (DeviceKindIsDigit(kind)) return "digit";
  if (DeviceKindIsWordBit(kind)) return "bit of word";
  return "other";
}

}  // namespace lx36web
