#ifndef LX36_DEVICE_COMMAND_SIZES_H
#define LX36_DEVICE_COMMAND_SIZES_H

#include "frame/request_limit.h"

namespace lx36 {

// The sizes of the device commands, for RequestLimitThatFits.
extern const CommandSize kRandomReadSize;
extern const CommandSize kRandomWriteBitSize;
extern const CommandSize kRandomWriteWordSize;
extern const CommandSize kMonitorSize;

}  // namespace lx36

#endif
