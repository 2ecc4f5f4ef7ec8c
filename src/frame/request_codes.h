// The command and subcommand of every request the driver sends, as the public command list
// names them (lx36ether/command_list.h): the builders take their codes from here alone, so the
// list that tools read off the wire is the list the driver builds from.
#ifndef LX36_FRAME_REQUEST_CODES_H
#define LX36_FRAME_REQUEST_CODES_H

#include <cstdint>

#include "lx36ether/command_list.h"

namespace lx36 {

struct RequestCode {
  uint16_t command;
  uint16_t subcommand;
};

#define LX36_REQUEST_CODE(name, command, subcommand, meaning) \
  constexpr RequestCode kRequest##name{command, subcommand};
LX36_COMMAND_LIST(LX36_REQUEST_CODE)
#undef LX36_REQUEST_CODE

}  // namespace lx36

#endif
