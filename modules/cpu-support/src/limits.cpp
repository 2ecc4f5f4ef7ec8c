#include "lx36cpu/device_names.h"
#include "lx36ether/lx36ether.h"

namespace lx36cpu {
namespace {

// Each limit is the largest count for which the request fits the 2176-byte frame buffer and
// the response fits the 2040 bytes received, in ASCII coding (always the tighter one) and in
// binary coding; counts sent in one-byte fields stay at or below 255, and byte chunks are kept
// to whole words (module buffers) or whole program steps of 4 bytes (files).
struct LimitRow {
  int32_t limitNumber;
  uint16_t limit;
};

constexpr LimitRow kLimits[] = {
    {LimitBatchRead, 504},        // response 22 + 4n <= 2040
    {LimitBatchWrite, 533},       // request 42 + 4n <= 2176
    {LimitRandomRead, 255},       // request 34 + 8n <= 2176 gives 267; the count field is one byte
    {LimitRandomBitWrite, 214},   // request 32 + 10n <= 2176
    {LimitRandomWordWrite, 178},  // request 34 + 12n <= 2176
    {LimitMonitorEntries, LX36_MONITOR_ENTRIES_MOST},  // what the driver's entry table holds
    {LimitBufferRead, 504},                            // response 22 + 4n <= 2040
    {LimitBufferWrite, 533},                           // request 42 + 4n <= 2176
    {LimitFileRead, 1008},        // response 22 + 2n <= 2040; as parts write, request 70 + 2n <= 2176
    {LimitFileWrite, 1052},       // request 70 + 2n <= 2176
    {LimitDirectoryEntries, 31},  // response 30 + 64n <= 2040 for entries with header text
    {LimitFileCopy, 1052},        // no data in the frames; the file write chunk
    {LimitModuleRead, 1008},      // response 22 + 2n <= 2040
    {LimitModuleWrite, 1064},     // request 46 + 2n <= 2176
};

const LimitRow* FindLimit(int32_t limitNumber) {
  for (const LimitRow& row : kLimits) {
    if (row.limitNumber == limitNumber) return &row;
  }
  return nullptr;
}

}  // namespace

uint16_t DefaultLimit(int32_t limitNumber) {
  const LimitRow* row = FindLimit(limitNumber);
  return row != nullptr ? row->limit : 1;
}

bool IsKnownLimitNumber(int32_t limitNumber) { return FindLimit(limitNumber) != nullptr; }

}  // namespace lx36cpu
