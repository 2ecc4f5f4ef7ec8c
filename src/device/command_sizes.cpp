#include "device/command_sizes.h"

namespace lx36 {

// ASCII: 30-character header, response head of 22 characters with the end code. Binary: 15-byte
// header, 11-byte response head; a request reaches to the end of its last device field's 8
// cleared bytes when that lies beyond its data.
const CommandSize kRandomReadSize{{34, 8, 22, 4}, {21, 4, 11, 2}, 0xFF};
const CommandSize kRandomWriteBitSize{{32, 10, 22, 0}, {19, 5, 11, 0}, 0xFF};
const CommandSize kRandomWriteWordSize{{34, 12, 22, 0}, {19, 6, 11, 0}, 0xFF};
// Registration (0801) and read (0802) of the same entries.
const CommandSize kMonitorSize{{34, 8, 22, 4}, {21, 4, 11, 2}, 0xFF};

}  // namespace lx36
