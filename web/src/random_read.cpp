/*
 * Reads named devices in one driver request and hands back all their words as one run.
 */
#include "random_read.h"

namespace lx36web {

uint32_t RandomRead(const lx36host::Session& session, const std::vector<std::string>& names,
                    const std::vector<int>& valueCounts, std::vector<uint16_t>* values) {
  std::vector<const char*> devices;
  devices.reserve(names.size());
  size_t total = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    devices.push_back(names[i].c_str());
    total += static_cast<size_t>(valueCounts[i]);
  }
  // Counts 1, 2, 1 make room for four words. The call passes the number of devices but not this
  // size, so the counts must match what the devices return.
  std::vector<uint16_t> read(total);
  uint32_t rc =
      Lx36ReadRandom(session.client(), devices.data(), static_cast<int32_t>(devices.size()), read.data());
  if (rc == 0) *values = std::move(read);
  return rc;
}

}  // namespace lx36web
