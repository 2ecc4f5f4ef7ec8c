// One random read of named devices, the read that changes no controller state: the device table's
// random-read call and the read-only trend share it.
#ifndef LX36WEB_RANDOM_READ_H
#define LX36WEB_RANDOM_READ_H

#include <cstdint>
#include <string>
#include <vector>

#include "lx36host/session.h"

namespace lx36web {

// Reads names (checked already) in one request; values gets every device's words in order, as
// many as valueCounts gives for it (2 for a device of 5 to 8 digits, low word first). Returns
// the driver's code; values is untouched on failure.
uint32_t RandomRead(const lx36host::Session& session, const std::vector<std::string>& names,
                    const std::vector<int>& valueCounts, std::vector<uint16_t>* values);

}  // namespace lx36web

#endif
