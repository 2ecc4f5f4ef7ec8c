#include "lx36cpu/device_names.h"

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
    {3, 504},    // batch word read: response 22 + 4n <= 2040
    {4, 533},    // batch word write: request 42 + 4n <= 2176
    {5, 255},    // random read: request 34 + 8n <= 2176 gives 267; the count field is one byte
    {6, 214},    // random bit write: request 32 + 10n <= 2176
    {7, 178},    // random word write: request 34 + 12n <= 2176
    {8, 96},     // monitor entries: the driver's entry table holds 96
    {10, 504},   // buffer memory read: response 22 + 4n <= 2040
    {11, 533},   // buffer memory write: request 42 + 4n <= 2176
    {12, 1008},  // file read, also parts write: response 22 + 2n <= 2040, request 70 + 2n <= 2176
    {13, 1052},  // file write: request 70 + 2n <= 2176
    {14, 31},    // directory entries: response 30 + 64n <= 2040 for entries with header text
    {15, 1052},  // file copy: no data in the frames; the file write chunk
    {16, 1008},  // module buffer read: response 22 + 2n <= 2040
    {17, 1064},  // module buffer write: request 46 + 2n <= 2176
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
