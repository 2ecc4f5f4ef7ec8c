#include "random_read.h"

namespace lx36web {

uint32_t RandomRead(const lx36host::Session& session, const std::vector<std::string>& names,
                    const std::vector<int>& valueCounts, std::vector<uint16_t>* values) {
  std::vector<CString> strings;
  strings.reserve(names.size());
  size_t total = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    strings.emplace_back(names[i].c_str());
    total += static_cast<size_t>(valueCounts[i]);
  }
  std::vector<uint16_t> read(total);
  // The driver passes its last three arguments through unexamined; a zeroed pair, as the
  // controller check itself uses.
  int32_t zeros[2] = {0, 0};
  uint32_t rc = session.api().DeviceRandomRead(
      session.unit(), strings.data(), static_cast<int32_t>(strings.size()), 0,
      reinterpret_cast<intptr_t>(&zeros[0]), reinterpret_cast<intptr_t>(&zeros[1]), read.data());
  if (rc == 0) *values = std::move(read);
  return rc;
}

}  // namespace lx36web
