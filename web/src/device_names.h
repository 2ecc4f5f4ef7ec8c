// Device names as the API takes them: checked for their form here, then handed to the
// CPU-support module, whose view of the name decides how values are read and labelled.
#ifndef LX36WEB_DEVICE_NAMES_H
#define LX36WEB_DEVICE_NAMES_H

#include <httplib.h>

#include <string>
#include <vector>

#include "lx36host/session.h"

namespace lx36web {

constexpr size_t kMaxDeviceNameLength = 32;

// Printable ASCII without blanks, 1 to kMaxDeviceNameLength characters, upper-cased; the
// CPU-support module must know it. False after replying 400 with the reason.
bool CheckDevice(const lx36host::Session& session, const std::string& name, httplib::Response& res,
                 lx36host::DeviceInfo* info);

// "D100,M5" into its names (empty items refused). False after replying 400.
bool SplitDeviceList(const std::string& text, size_t maxCount, httplib::Response& res,
                     std::vector<std::string>* names);

// The name of point index from a device, in its radix: D100, D101 ...; M10, M11 ...; X1F, X20.
std::string PointName(const std::string& name, const lx36host::DeviceInfo& info, int64_t index);

const char* KindName(uint32_t kind);  // "bit", "word", "file register", "digit", "bit of word"

}  // namespace lx36web

#endif
